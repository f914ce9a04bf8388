#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "tests/support/TempAssets.h"

namespace testing_support {

/// A temporary assets directory that tests fill with JSON text (scenes with their build order,
/// prefabs, animators, resources), and headless worlds of a chosen frame time that read it.
class AssetWorlds : public TempDir {
 public:
  /// Lists the given scenes in the build order (the first is the boot scene).
  void SetBuildOrder(const std::string& scenesJsonArray) const {
    Write("scenes/build.json", "{\"scenes\": " + scenesJsonArray + "}");
  }
  void Scene(const std::string& name, const std::string& objectsJsonArray) const {
    Write("scenes/" + name + ".json",
          "{\"description\": \"test scene\", \"objects\": " + objectsJsonArray + "}");
  }

  /// A world on a virtual clock of frameTime seconds that reads these assets (and their scenes,
  /// once a build order is written).
  std::unique_ptr<engine::World> NewWorld(float frameTime = 0.1f) const {
    engine::World::Settings s;
    s.assetsDir = path();
    s.frameTime = frameTime;
    auto world = std::make_unique<engine::World>(s);
    if (std::filesystem::exists(path() / "scenes" / "build.json")) {
      world->SetSceneSource(std::make_unique<engine::JsonSceneSource>(path()));
    }
    return world;
  }
};

}  // namespace testing_support
