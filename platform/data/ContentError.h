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
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem) {}
};

}  // namespace engine
