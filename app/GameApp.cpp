#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/RecordsCommand.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/services/DataDirectory.h"

namespace app {

namespace fs = std::filesystem;
using engine::Log;

namespace {

/// The assets directory: as given, else beside the program, else the source tree's.
fs::path FindAssets(const Options& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
      if (fs::exists(candidate / "scenes")) return candidate;
    }
  }
  return fs::path(HATRUSH_SOURCE_DIR) / "assets";
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names)
    out += (out.empty() ? "" : ", ") + n;
  return out;
}

int Records(const Options& o, const fs::path& assets) {
  engine::World::Settings settings;
  settings.assetsDir = assets;
  engine::World world(settings);
  const fs::path dataDir =
      o.dataDir.empty() ? engine::DataDirectory::Location() : fs::path(o.dataDir);
  return PrintRecords(dataDir, stdout);
}

int Play(const Options& o, const fs::path& assets) {
  if (!o.dataDir.empty()) engine::DataDirectory::Set(o.dataDir);
  engine::World::Settings settings;
  settings.assetsDir = assets;
  settings.virtualClock = o.headless;
  settings.seed = o.seed;
  engine::World world(settings);
  if (!o.headless) {
    Log::Warning("no window in this build yet: running the frames without one");
  }
  world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(assets));
  engine::SceneSource& scenes = *world.sceneSource();
  std::string scene = o.scene;
  if (scene.empty()) {
    const auto order = scenes.BuildOrder();
    if (order.empty())
      throw engine::ContentError("scenes/build.json", "/scenes", "expected at least one scene");
    scene = order.front();
  }
  if (!scenes.Has(scene)) {
    std::fprintf(stderr, "hatrush: unknown scene '%s'; known scenes: %s\n", scene.c_str(),
                 Join(scenes.KnownScenes()).c_str());
    return 2;
  }
  world.LoadSceneNow(scene);
  long frame = 0;
  while (!world.quitRequested() && (!o.frames || frame < *o.frames)) {
    world.Frame();
    ++frame;
  }
  world.NotifyApplicationQuit();
  return 0;
}

}  // namespace

int RunGame(const std::vector<std::string>& args) {
  std::string error;
  const auto options = ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "hatrush: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  Log::Level level = Log::Level::Info;
  Log::ParseLevel(options->logLevel, level);
  Log::SetLevel(level);
  const fs::path assets = FindAssets(*options);
  try {
    if (options->command == "records") return Records(*options, assets);
    return Play(*options, assets);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "hatrush: %s\n", e.what());
    return 3;
  }
}

}  // namespace app
