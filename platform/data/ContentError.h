#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Bad content: a scene, prefab or asset that cannot be used as it stands. The message is one
/// line naming the file, the JSON path and what was expected, e.g.
/// "scenes/Level_3.json: /objects/12/components/0/delay: expected a number".
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& jsonPath, const std::string& problem)
      : std::runtime_error(
            OneLine(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem)) {}

 private:
  /// Names quoted from the content (a member, a type, a prefab) may hold any character; control
  /// characters are written as \xHH so that the message stays one line on the terminal.
  static std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 && u != 0x7F) {
        out += c;
        continue;
      }
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
    return out;
  }
};

}  // namespace engine
