#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {

class World;
class GameObject;

/// Prefab assets (assets/prefabs/<Name>.json): their parsed documents, and the template objects
/// that fields referencing {"prefab": "Name"} point at. Templates live as long as the world.
class PrefabLibrary : public EngineSystem {
 public:
  /// The template of the named prefab, built on first request. refFile and refPath name the
  /// place that asked, for the message when no such prefab exists.
  GameObject* Template(const std::string& name, const std::string& refFile,
                       const std::string& refPath);
  /// The parsed document of a prefab, and its file name for messages.
  const nlohmann::json& Document(const std::string& name, const std::string& refFile,
                                 const std::string& refPath, std::string& file);

  /// A prefab loader for JsonFieldReader that uses the world's library.
  static JsonFieldReader::PrefabLoader LoaderFor(World& world);

 private:
  std::map<std::string, nlohmann::json> documents_;
  std::map<std::string, GameObject*> templates_;
  std::set<std::string> building_;
};

}  // namespace engine
