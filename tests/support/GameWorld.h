#pragma once

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/services/DataDirectory.h"
#include "tests/support/TempAssets.h"

namespace testing_support {

/// The scene files of an assets directory, plus scenes given as JSON text by a test (which may
/// use the directory's prefabs and resources like any scene).
class TextSceneSource final : public engine::SceneSource {
 public:
  explicit TextSceneSource(const std::filesystem::path& assetsDir) : files_(assetsDir) {}
  void Add(const std::string& name, const std::string& json) {
    texts_[name] = nlohmann::json::parse(json);
  }
  std::vector<std::string> BuildOrder() const override { return files_.BuildOrder(); }
  std::vector<std::string> KnownScenes() const override {
    std::vector<std::string> names = files_.KnownScenes();
    for (const auto& [name, text] : texts_)
      names.push_back(name);
    return names;
  }
  bool Has(const std::string& name) const override {
    return texts_.count(name) || files_.Has(name);
  }
  std::vector<engine::GameObject*> Build(engine::World& world, const std::string& name) override {
    auto it = texts_.find(name);
    if (it == texts_.end()) return files_.Build(world, name);
    const std::string file = "scenes/" + name + ".json";
    const nlohmann::json& objects = it->second.at("objects");
    engine::ObjectBuilder builder(world, file, false, false);
    for (size_t i = 0; i < objects.size(); ++i) {
      builder.Build(objects[i], "/objects/" + std::to_string(i), nullptr);
    }
    builder.ResolveReferences();
    return builder.roots();
  }

 private:
  engine::JsonSceneSource files_;
  std::map<std::string, nlohmann::json> texts_;
};

/// A headless run of the game over an assets directory (the game's own by default) with a
/// fresh temporary data directory, on the virtual clock at 60 frames a second.
class GameWorld {
 public:
  static std::filesystem::path GameAssets() {
    return std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
  }

  explicit GameWorld(std::filesystem::path assetsDir = GameAssets())
      : assetsDir_(std::move(assetsDir)) {
    engine::DataDirectory::Set(data_.path());
    Start();
  }
  ~GameWorld() {
    world_.reset();
    engine::DataDirectory::Reset();
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  engine::World& world() { return *world_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  /// Ends the run as a quit does (every open record is written) and starts the next one on the
  /// same data directory. Scenes given as text are gone with the run.
  void QuitAndRestart() {
    world_->NotifyApplicationQuit();
    world_.reset();
    Start();
  }

  /// Adds a scene given as JSON text, to be loaded by name later.
  void AddText(const std::string& name, const std::string& json) { scenes_->Add(name, json); }
  /// Adds a scene given as JSON text and loads it now.
  void LoadText(const std::string& name, const std::string& json) {
    scenes_->Add(name, json);
    world_->LoadSceneNow(name);
  }
  /// Loads a scene file of the assets now.
  void Load(const std::string& name) { world_->LoadSceneNow(name); }

  /// Runs the frames of this many seconds of the virtual clock.
  void RunSeconds(double seconds) {
    world_->RunFrames(static_cast<int>(std::lround(seconds / world_->settings().frameTime)));
  }

 private:
  void Start() {
    engine::World::Settings s;
    s.assetsDir = assetsDir_;
    world_ = std::make_unique<engine::World>(s);
    auto source = std::make_unique<TextSceneSource>(assetsDir_);
    scenes_ = source.get();
    world_->SetSceneSource(std::move(source));
  }

  std::filesystem::path assetsDir_;
  TempDir data_;
  std::unique_ptr<engine::World> world_;
  TextSceneSource* scenes_ = nullptr;
};

}  // namespace testing_support
