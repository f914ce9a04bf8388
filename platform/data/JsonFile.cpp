#include "platform/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/data/ContentError.h"

namespace engine {

namespace {

/// A message of the JSON library without its "[json.exception...]" prefix, with any byte
/// that is not printable ASCII replaced: damaged text is not fit for a terminal.
std::string Printable(const std::string& what) {
  std::string message = what;
  if (message.starts_with("[json.exception")) {
    const size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  for (char& c : message) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) c = '?';
  }
  return message;
}

struct TooDeep {};

}  // namespace

bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& problem) {
  using nlohmann::json;
  // The callback sees the depth of every value as it is parsed, before the tree grows deeper.
  const json::parser_callback_t limit = [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    out = json::parse(text, limit);
    return true;
  } catch (const TooDeep&) {
    problem = "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const json::parse_error& e) {
    problem = "invalid JSON at byte " + std::to_string(e.byte) + ": " + Printable(e.what());
  } catch (const json::exception& e) {
    // A number too large for a double (1e999) is refused by the reader while parsing.
    problem = Printable(e.what());
  }
  return false;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw ContentError(file, "", "cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j;
  std::string problem;
  if (!ParseJsonText(text.str(), j, problem)) throw ContentError(file, "", problem);
  return j;
}

bool IsAssetNameInFolder(const std::string& name) {
  // No file system has longer names; refusing them here keeps every check below from failing.
  constexpr size_t kMaxName = 1024, kMaxPart = 255;
  if (name.empty() || name.size() > kMaxName || name.front() == '/') return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash - start);
    if (part.empty() || part.size() > kMaxPart || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::string AssetName(const std::filesystem::path& assetsDir, const std::filesystem::path& full) {
  // Paths made as assetsDir / name (nearly all of them) are named without asking the file
  // system: resolving both paths costs system calls on every prefab a scene builds.
  auto dir = assetsDir.begin(), part = full.begin();
  while (dir != assetsDir.end() && !dir->empty() && part != full.end() && *dir == *part) {
    ++dir;
    ++part;
  }
  if ((dir == assetsDir.end() || dir->empty()) && part != full.end()) {
    std::filesystem::path rest;
    for (; part != full.end(); ++part) {
      if (*part == ".." || *part == ".") {
        rest.clear();
        break;
      }
      rest /= *part;
    }
    if (!rest.empty()) return rest.generic_string();
  }
  std::error_code ec;
  auto rel = std::filesystem::relative(full, assetsDir, ec);
  if (ec || rel.empty()) return full.generic_string();
  return rel.generic_string();
}

}  // namespace engine
