#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/World.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/DataAsset.h"

namespace engine {

/// The resources store: data assets by class name from assets/resources/<Name>.json, each loaded
/// once and kept for the life of the world (the process, in the game).
class Resources : public EngineSystem {
 public:
  /// The asset stored under name, loaded on first request; null if there is no such file.
  /// Bad content in the file is a ContentError.
  template <class T>
  static T* Load(const std::string& name) {
    return World::Current().GetSystem<Resources>().LoadAsset<T>(name);
  }

  template <class T>
  T* LoadAsset(const std::string& name) {
    auto it = assets_.find(name);
    if (it != assets_.end()) return dynamic_cast<T*>(it->second.get());
    World& world = World::Current();
    const std::filesystem::path full = world.assetsDir() / "resources" / (name + ".json");
    if (!std::filesystem::exists(full)) return nullptr;
    const std::string file = AssetName(world.assetsDir(), full);
    const nlohmann::json j = ReadJsonFile(full, file);
    auto asset = std::make_unique<T>();
    asset->set_name(name);
    JsonFieldReader reader(file, "", j);
    reader.set_prefabLoader(PrefabLibrary::LoaderFor(world));
    VisitFields(*asset, reader);
    reader.CheckUnknown();
    T* raw = asset.get();
    assets_[name] = std::move(asset);
    return raw;
  }

 private:
  std::map<std::string, std::unique_ptr<Object>> assets_;
};

}  // namespace engine
