#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"

namespace testing_support {

/// A temporary directory, removed with its contents when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hatrush-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

  /// Writes text to a file below the directory, creating folders as needed.
  void Write(const std::string& relative, const std::string& text) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

/// A headless world over a temporary assets directory that tests fill with JSON text.
class SceneFixture {
 public:
  SceneFixture() : world_(Settings(assets_.path())) {}
  engine::World& world() { return world_; }
  const TempDir& assets() const { return assets_; }

  void WriteScene(const std::string& name, const std::string& json) {
    assets_.Write("scenes/" + name + ".json", json);
  }
  void WritePrefab(const std::string& name, const std::string& json) {
    assets_.Write("prefabs/" + name + ".json", json);
  }
  /// Writes the scene, points the world at the assets and loads it now.
  void Load(const std::string& name, const std::string& json) {
    WriteScene(name, json);
    LoadExisting(name);
  }
  void LoadExisting(const std::string& name) {
    world_.SetSceneSource(std::make_unique<engine::JsonSceneSource>(assets_.path()));
    world_.LoadSceneNow(name);
  }

 private:
  static engine::World::Settings Settings(const std::filesystem::path& assets) {
    engine::World::Settings s;
    s.assetsDir = assets;
    return s;
  }
  TempDir assets_;
  engine::World world_;
};

}  // namespace testing_support
