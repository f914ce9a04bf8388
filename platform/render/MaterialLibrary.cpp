/*
 * Loads materials from JSON files and keeps each under its name, so later requests for that name
 * share one object. Load throws when it cannot deliver; Find returns null for a bad name or an
 * absent file and otherwise relies on Load, so a broken file still throws. Create's copies live in
 * a separate list that SceneUnloading empties, which ends the life of pointers to them.
 */
#include "platform/render/MaterialLibrary.h"

#include <filesystem>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"

namespace engine {

namespace {
// Initialising this constant registers the loader as a side effect. The world is looked up at each
// call, not at registration.
const bool kMaterialKind = [] {
  JsonFieldReader::RegisterAssetKind(
      "material", [](const std::string& name, const std::string& file, const std::string& path) {
        return static_cast<Object*>(
            World::Current().GetSystem<MaterialLibrary>().Load(name, file, path));
      });
  return true;
}();
}  // namespace

Material* MaterialLibrary::Load(const std::string& name, const std::string& refFile,
                                const std::string& refPath) {
  if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
  World& world = World::Current();
  const std::filesystem::path full = world.assetsDir() / "materials" / (name + ".json");
  const std::string file = AssetName(world.assetsDir(), full);
  if (!IsAssetNameInFolder(name) || !std::filesystem::exists(full)) {
    throw ContentError(refFile.empty() ? file : refFile, refPath,
                       "no material '" + name + "' (expected " + file + ")");
  }
  const nlohmann::json j = ReadJsonFile(full, file);
  auto material = std::make_unique<Material>();
  material->set_name(name);
  JsonFieldReader reader(file, "", j);
  reader.Allow("description");
  VisitFields(*material, reader);
  reader.CheckUnknown();
  if (!material->ApplyShaderName()) {
    throw ContentError(file, "/shader", "expected \"Standard\" or \"Unlit\"");
  }
  Material* raw = material.get();
  // Stored only after every check has passed, so a file that throws leaves no half-read material
  // in the cache.
  assets_[name] = std::move(material);
  return raw;
}

Material* MaterialLibrary::Find(const std::string& name) {
  if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
  const std::filesystem::path full = World::Current().assetsDir() / "materials" / (name + ".json");
  if (!IsAssetNameInFolder(name) || !std::filesystem::exists(full)) return nullptr;
  return Load(name);
}

Material* MaterialLibrary::Create(const Material& source) {
  // Each copy has its own allocation, so pointers handed out earlier survive the vector growing.
  sceneMaterials_.push_back(std::make_unique<Material>(source));
  return sceneMaterials_.back().get();
}

Material* MaterialLibrary::defaultMaterial() {
  if (!default_) {
    default_ = std::make_unique<Material>();
    default_->set_name("Default");
  }
  return default_.get();
}

void MaterialLibrary::SceneUnloading() {
  sceneMaterials_.clear();
}

}  // namespace engine
