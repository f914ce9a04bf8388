/*
 * Builds a throwaway assets tree on disk and a world that reads it. Scenes are written first, each
 * one also being entered in scenes/build.json; Load then gives the world a new scene source on
 * that directory before it loads by name.
 */
#include "tests/platform/render/RenderTestAssets.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/JsonSceneSource.h"

namespace rendertest {

namespace fs = std::filesystem;

RenderTestAssets::RenderTestAssets() {
  std::string pattern = (fs::temp_directory_path() / "hatrush-render-XXXXXX").string();
  // mkdtemp writes the unique name over the six X's, so pattern must be a modifiable string.
  dir_ = mkdtemp(pattern.data());
  fs::create_directories(dir_ / "scenes");
  Write("scenes/build.json", R"({"scenes": []})");
}

RenderTestAssets::~RenderTestAssets() {
  // Members would outlive this body, so the world is dropped by hand while its files still exist.
  world_.reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void RenderTestAssets::Write(const std::string& relativePath, const std::string& text) {
  const fs::path full = dir_ / relativePath;
  fs::create_directories(full.parent_path());
  std::ofstream(full) << text;
}

void RenderTestAssets::WriteScene(const std::string& name, const std::string& objectsJson) {
  Write("scenes/" + name + ".json",
        R"({"description": "test scene", "objects": )" + objectsJson + "}");
  std::ifstream in(dir_ / "scenes/build.json");
  nlohmann::json build = nlohmann::json::parse(in);
  build["scenes"].push_back(name);
  Write("scenes/build.json", build.dump());
}

engine::World& RenderTestAssets::world() {
  if (!world_) {
    engine::World::Settings settings;
    settings.assetsDir = dir_;
    world_ = std::make_unique<engine::World>(settings);
  }
  return *world_;
}

void RenderTestAssets::Load(const std::string& scene) {
  world().SetSceneSource(std::make_unique<engine::JsonSceneSource>(dir_));
  world().LoadSceneNow(scene);
}

}  // namespace rendertest
