/*
 * Turns the scene files of an assets directory into objects of a World. The constructor reads the
 * build order once into buildOrder_, while the other lookups go to the disk on each call, so a
 * scene file added later is still found. Build checks the outer shape of the document, leaves the
 * object tree to ObjectBuilder and hands back its roots.
 */
#include "platform/data/JsonSceneSource.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectBuilder.h"

namespace engine {

JsonSceneSource::JsonSceneSource(std::filesystem::path assetsDir)
    : assetsDir_(std::move(assetsDir)) {
  const auto full = assetsDir_ / "scenes" / "build.json";
  const std::string file = AssetName(assetsDir_, full);
  if (!std::filesystem::exists(full)) return;  // no build order: scenes by name only
  const nlohmann::json j = ReadJsonFile(full, file);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    throw ContentError(file, "", "expected {\"scenes\": [scene names]}");
  }
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& s = j["scenes"][i];
    const std::string path = JsonPathJoin("/scenes", i);
    if (!s.is_string()) throw ContentError(file, path, "expected a scene name");
    const std::string name = s.get<std::string>();
    // A listed scene without a file fails here, at construction, not when the scene is first
    // built.
    if (!std::filesystem::exists(SceneFile(name))) {
      throw ContentError(file, path, "no scene file scenes/" + name + ".json");
    }
    buildOrder_.push_back(name);
  }
}

std::filesystem::path JsonSceneSource::SceneFile(const std::string& name) const {
  return assetsDir_ / "scenes" / (name + ".json");
}

// Listed scenes come first in their own order; the rest follow sorted, because a directory is read
// in no fixed order. With "Home", "Boot" listed and a further file Arena.json, the result is Home,
// Boot, Arena.
std::vector<std::string> JsonSceneSource::KnownScenes() const {
  std::vector<std::string> names = buildOrder_;
  std::error_code ec;
  std::vector<std::string> others;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir_ / "scenes", ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string stem = entry.path().stem().string();
    if (stem == "build") continue;
    if (std::find(names.begin(), names.end(), stem) == names.end()) others.push_back(stem);
  }
  std::sort(others.begin(), others.end());
  names.insert(names.end(), others.begin(), others.end());
  return names;
}

bool JsonSceneSource::Has(const std::string& name) const {
  // Scene names are plain names: no separators, so a name never reaches outside scenes/.
  if (name == "build" || name.find('/') != std::string::npos || !IsAssetNameInFolder(name)) {
    return false;
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(SceneFile(name), ec);
}

std::vector<GameObject*> JsonSceneSource::Build(World& world, const std::string& name) {
  const auto full = SceneFile(name);
  const std::string file = AssetName(assetsDir_, full);
  const nlohmann::json j = ReadJsonFile(full, file);
  if (!j.is_object()) throw ContentError(file, "", "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "objects" && it.key() != "description") {
      throw ContentError(file, JsonPathJoin("", it.key()), "unknown field");
    }
  }
  auto objects = j.find("objects");
  if (objects == j.end() || !objects->is_array()) {
    throw ContentError(file, "/objects", "expected an array of objects");
  }
  // Objects are created unborn, and a path such as "/Car" means a scene root of that name.
  ObjectBuilder builder(world, file, false, false);
  for (size_t i = 0; i < objects->size(); ++i) {
    builder.Build((*objects)[i], JsonPathJoin("/objects", i), nullptr);
  }
  // Has to wait for the last root, since an object may refer to one later in the list.
  builder.ResolveReferences();
  return builder.roots();
}

}  // namespace engine
