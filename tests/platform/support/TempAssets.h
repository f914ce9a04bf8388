#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"

namespace testsupport {

/// A temporary directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hatrush-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Writes text to a file below the directory, making the folders on the way.
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
  }

 private:
  std::filesystem::path path_;
};

/// An assets directory of its own for a test: scenes, prefabs and other assets written as
/// JSON text, and a headless world that reads them.
class TempAssets : public TempDir {
 public:
  /// Lists the given scenes in the build order (the first is the boot scene).
  void SetBuildOrder(const std::string& scenesJsonArray) const {
    Write("scenes/build.json", "{\"scenes\": " + scenesJsonArray + "}");
  }
  void Scene(const std::string& name, const std::string& objectsJsonArray) const {
    Write("scenes/" + name + ".json",
          "{\"description\": \"test scene\", \"objects\": " + objectsJsonArray + "}");
  }

  /// A world on a virtual clock that reads these assets.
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

}  // namespace testsupport
