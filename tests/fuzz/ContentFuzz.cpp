// Fuzz target: the content loader. One input is one scene file, or one prefab file that a scene
// places twice, loaded over the game's own assets into a fresh headless world that then plays
// a few frames. What must hold for every input: the content loads, or it is refused with one
// content error of one line naming the file; nothing crashes, hangs or throws anything else.
//
// The first byte chooses: bit 0 clear, the rest is a scene; set, the rest is a prefab.
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonSceneSource.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/TempAssets.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 3;
/// Inputs beyond this are not content anyone writes by hand; they only slow the run.
constexpr size_t kMaxInput = 64 * 1024;

/// An assets directory that is the game's own but for its scenes and one extra prefab.
class FuzzAssets {
 public:
  FuzzAssets() {
    const fs::path shipped = fs::path(HATRUSH_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      if (name == "scenes" || name == "prefabs") continue;
      fs::create_symlink(entry.path(), dir_.path() / name);
    }
    fs::create_directories(dir_.path() / "prefabs");
    for (const auto& entry : fs::directory_iterator(shipped / "prefabs"))
      fs::create_symlink(entry.path(), dir_.path() / "prefabs" / entry.path().filename());
    dir_.Write("scenes/build.json", R"({ "scenes": ["Fuzz"] })");
  }
  const fs::path& path() const { return dir_.path(); }
  void Write(const std::string& relative, const std::string& text) { dir_.Write(relative, text); }

 private:
  testing_support::TempDir dir_;
};

FuzzAssets& Assets() {
  static auto* assets = [] {
    engine::Log::SetLevel(engine::Log::Level::Off);
    fuzz::UseTemporariesInMemory();
    return new FuzzAssets();
  }();
  return *assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  FuzzAssets& assets = Assets();
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool prefab = (data[0] & 1) != 0;
  if (prefab) {
    assets.Write("prefabs/Fuzzed.json", rest);
    assets.Write("scenes/Fuzz.json", R"({ "objects": [{ "prefab": "Fuzzed", "name": "One" },)"
                                     R"( { "prefab": "Fuzzed", "position": [3, 0, 0] }] })");
  } else {
    assets.Write("scenes/Fuzz.json", rest);
  }
  const std::string file = prefab ? "prefabs/Fuzzed.json" : "scenes/Fuzz.json";
  engine::World::Settings settings;
  settings.assetsDir = assets.path();
  try {
    engine::World world(settings);
    world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(assets.path()));
    world.LoadSceneNow("Fuzz");
    for (int i = 0; i < kFrames; ++i)
      world.Frame();
  } catch (const engine::ContentError& e) {
    const std::string message = e.what();
    if (message.find('\n') != std::string::npos) fuzz::Finding("a content error of two lines");
    if (!message.starts_with("scenes/") && !message.starts_with("prefabs/") &&
        !message.starts_with("resources/") && !message.starts_with("textures/") &&
        !message.starts_with("materials/") && !message.starts_with("animators/")) {
      fuzz::Finding("a content error naming no file: " + message);
    }
    fuzz::CountOutcome("content error");
    return 0;
  } catch (const std::exception& e) {
    fuzz::Finding(std::string("not a content error: ") + e.what());
  }
  fuzz::CountOutcome("loaded");
  return 0;
}

namespace fuzz {

/// An input of the kind given (0 a scene, 1 a prefab) holding body.
std::string Input(char kind, const std::string& body) {
  std::string input(1, kind);
  input += body;
  return input;
}

std::vector<std::string> Seeds() {
  const auto read = [](const std::string& relative) {
    std::ifstream in(fs::path(HATRUSH_SOURCE_DIR) / "assets" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {
      Input(0, read("scenes/Demo_Core.json")),
      Input(0, R"({ "objects": [{ "name": "Course", "components": [{ "type": "NavMeshSurface" }],)"
               R"( "children": [{ "name": "Floor", "position": [0, -0.5, 0], "components": [)"
               R"({ "type": "BoxCollider", "size": [20, 1, 20] }] }, { "name": "Ball", "position":)"
               R"( [0, 3, 0], "scale": [1, 1, 1], "components": [{ "type": "Rigidbody" },)"
               R"( { "type": "SphereCollider", "radius": 0.5 }] }] }] })"),
      Input(1, read("prefabs/Crate.json")),
      Input(1, R"({ "root": { "name": "Post", "children": [{ "name": "Top", "position": [0, 2, 0],)"
               R"( "children": [{ "prefab": "Crate", "overrides": { "Lid": { "DemoSpin":)"
               R"( { "degreesPerSecond": [0, 90, 0] } } } }] }] } })"),
  };
}

std::vector<std::string> Tokens() {
  return {"1e999",
          "-4e38",
          "1e39",
          "18446744073709551616",
          "[1.5, 0, 0]",
          "\"prefab\": \"Fuzzed\"",
          "\"prefab\": \"../scenes/Fuzz\"",
          "\"children\": [",
          "[[[[[[[[[[[[",
          "\"size\": [1e9, 1, 1e9]",
          "\"type\": \"NavMeshSurface\"",
          "#FF00FF"};
}

}  // namespace fuzz
