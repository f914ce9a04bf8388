#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
  /// The name of the prefab whose template this is; empty for any other object.
  std::string NameOf(const GameObject* templateRoot) const;
  /// The parsed document of a prefab, and its file name for messages.
  const nlohmann::json& Document(const std::string& name, const std::string& refFile,
                                 const std::string& refPath, std::string& file);

  /// A prefab loader for JsonFieldReader that uses the world's library.
  static JsonFieldReader::PrefabLoader LoaderFor(World& world);

  /// Marks a prefab as being built (as a template or an instance) while it lives. A prefab
  /// already being built contains itself: a ContentError at the place that asked, naming the
  /// chain ("A -> B -> A"), instead of building forever.
  class Building {
   public:
    Building(PrefabLibrary& library, const std::string& name, const std::string& refFile,
             const std::string& refPath);
    ~Building();
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

   private:
    PrefabLibrary& library_;
  };

 private:
  std::map<std::string, nlohmann::json> documents_;
  std::map<std::string, GameObject*> templates_;
  /// The prefabs being built, outermost first.
  std::vector<std::string> chain_;
};

}  // namespace engine
