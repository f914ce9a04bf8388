#include "app/GameApp.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "app/AuthorCommand.h"
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/RecordsCommand.h"
#include "app/UiPointerBridge.h"
#include "app/practice/Autopilot.h"
#include "app/practice/BeamArenaPilot.h"
#include "app/practice/BigArmPilot.h"
#include "app/practice/HexFloorPilot.h"
#include "app/practice/LevelReport.h"
#include "app/practice/MatchPilot.h"
#include "app/practice/PracticeMatch.h"
#include "flow/GameConfig.h"
#include "foundation/FileDelegate.h"
#include "mechanics/BigArmFloor.h"
#include "mechanics/Rotating.h"
#include "mechanics/hexLayerScript.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/DataDirectory.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "rules/RuleManager.h"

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

/// Draws the world into the window with OpenGL, plays its sound and reads input from SDL's
/// events; false (with a message for the user) if the renderer cannot start.
bool UseWindow(engine::World& world, engine::Window& window) {
  try {
    world.GetSystem<engine::RenderSystem>().SetBackend(std::make_unique<engine::GlRenderBackend>());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "hatrush: the renderer cannot start: %s\n", e.what());
    return false;
  }
  world.GetSystem<engine::InputSystem>().UseSdlEvents(&window);
  // The window plays sound; without a device it runs silent, with one warning.
  std::string error;
  if (auto device = engine::SdlAudioBackend::Open(engine::AudioSystem::kMixRate, error)) {
    world.GetSystem<engine::AudioSystem>().SetBackend(std::move(device));
  } else {
    Log::Warningf("audio: no sound device ({}); the game runs silent", error);
  }
  return true;
}

/// A survival level swept by rotating beams (and not a race that has some).
bool SweptArena() {
  // The level's controller is looked up, not asked for by its instance: on the level's first
  // frame it may not have claimed it yet.
  const RuleManager* rules = engine::FindObjectOfType<RuleManager>();
  return rules && rules->gameType == RuleManager::GameType::Elimination &&
         engine::FindObjectOfType<Rotating>(true);
}

/// Gives the player's contestant of the loaded level a pilot, if it has none yet: on hexagon
/// floors the one that keeps to solid tiles, under the big arm the one that dodges its mark,
/// in an arena of rotating beams the one that jumps them, elsewhere the one that follows the way
/// network.
/// Looks once per scene that has a contestant.
void BoardPilot() {
  static engine::Ref<Player> boarded;
  if (boarded) return;
  Player* player = nullptr;
  for (Player* p : engine::FindObjectsOfType<Player>()) {
    if (!p->dontLoadCharacter) player = p;  // not a figure of a screen
  }
  if (!player) return;
  boarded = player;
  if (player->GetComponent<Autopilot>() || player->GetComponent<HexFloorPilot>() ||
      player->GetComponent<BigArmPilot>() || player->GetComponent<BeamArenaPilot>()) {
    return;
  }
  if (engine::FindObjectOfType<hexLayerScript>()) {
    player->gameObject()->AddComponent<HexFloorPilot>();
  } else if (engine::FindObjectOfType<BigArmFloor>()) {
    player->gameObject()->AddComponent<BigArmPilot>();
  } else if (SweptArena()) {
    player->gameObject()->AddComponent<BeamArenaPilot>();
  } else {
    player->gameObject()->AddComponent<Autopilot>();
  }
}

/// A practice run plays on records of its own, held in memory for the run: the player's save
/// files are read (their name, hat and coins show) but never written, and no analytics go out.
void KeepPracticeApart() {
  Tavi::FileDelegate::instance()->memoryOnly = true;
  engine::AnalyticsClient::Get().Silence();
}

/// Set by SIGTERM and SIGINT: the run ends after the current frame, saving like a closed window.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
  stopSignal = 1;
}

void CatchStopSignals() {
  stopSignal = 0;
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
}

/// Writes the last drawn frame; false (with a message for the user) if that fails.
bool SaveScreenshot(engine::World& world, const std::string& file) {
  std::string error;
  if (world.GetSystem<engine::RenderSystem>().SaveScreenshot(file, error)) return true;
  std::fprintf(stderr, "hatrush: no screenshot: %s\n", error.c_str());
  return false;
}

int Play(const Options& o, const fs::path& assets, RunStats* stats) {
  if (!o.dataDir.empty()) engine::DataDirectory::Set(o.dataDir);
  if (const fs::path cache = engine::DataDirectory::CacheLocation(); !cache.empty()) {
    engine::NavigationWorld::SetBakeDirectory((cache / "navmesh").string());
  }
  // The window (and its OpenGL context) outlives the world, whose renderer uses the context.
  std::unique_ptr<engine::Window> window;
  if (!o.headless) {
    std::string error;
    engine::Window::Settings windowSettings;
    windowSettings.offscreenAllowed = !o.screenshot.empty();  // a picture file is what is wanted
    window = engine::Window::Open(windowSettings, error);
    if (!window) {
      std::fprintf(stderr, "hatrush: %s; --headless runs without a display\n", error.c_str());
      return 4;
    }
  } else if (!o.screenshot.empty()) {
    Log::Warning("--screenshot needs the window: a headless run draws no pictures");
  }
  engine::World::Settings settings;
  settings.assetsDir = assets;
  // A run that ends in a screenshot counts frames on the virtual clock too, so the picture
  // shows the same moment of the scene however fast the machine draws.
  settings.virtualClock = o.headless || !o.screenshot.empty();
  settings.seed = o.seed;
  engine::World world(settings);
  if (window && !UseWindow(world, *window)) return 4;
  // Input every frame (SDL's events, or injected ones), with the keys of the bindings asset.
  world.GetSystem<engine::InputSystem>().LoadBindings(assets);
  ConnectUserInterface(world);
  if (o.headless) {
    // Nobody looks at a headless run: no draw items, no interface geometry (layout stays, so
    // taps land where they would on the screen).
    world.GetSystem<engine::RenderSystem>().set_drawing(false);
    world.GetSystem<engine::UiSystem>().set_drawing(false);
    world.GetSystem<engine::AnimatorSystem>().set_drawing(false);
    world.GetSystem<engine::UiAssets>().set_keepsPixels(false);
    // Nor listens to it: sounds keep their lengths, not their samples.
    world.GetSystem<engine::AudioSystem>().set_silent(true);
  }
  engine::AdOverlay::Install(world);
  world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(assets));
  engine::SceneSource& scenes = *world.sceneSource();
  // Match making picks among maxLevel level scenes: a missing one is found now, not mid-match.
  GameConfig::Require().CheckLevelScenes(scenes);
  // The whole game, from its boot scene, must be able to load and announce every level.
  if (o.scene.empty()) CheckGameContent(assets);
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
  const bool practice = o.bots >= 0;
  if (practice) {
    KeepPracticeApart();
    std::string error;
    if (!FillPracticeMatch(o.bots, LevelNumber(scene), error)) {
      std::fprintf(stderr, "hatrush: --bots %d: %s\n", o.bots, error.c_str());
      return 3;
    }
  }
  CatchStopSignals();
  world.LoadSceneNow(scene);
  if (practice && !engine::FindObjectOfType<EnemyManager>()) {
    // Without a bot spawner the bots never come and the level would never be decided.
    std::fprintf(stderr,
                 "hatrush: --bots: the scene '%s' has no bots to play against; run it "
                 "without --bots\n",
                 scene.c_str());
    return 2;
  }
  LevelReport report(stdout);
  std::optional<MatchPilot> pilot;
  if (o.autoplay && !practice) pilot.emplace(stdout, o.matches.value_or(1), o.matches.has_value());
  long frame = 0;
  while (!world.quitRequested() && !stopSignal && (!o.frames || frame < *o.frames)) {
    if (o.autoplay) BoardPilot();
    if (pilot) pilot->BeforeFrame();
    world.Frame();
    if (window) window->Present();
    ++frame;
    const bool levelReported = report.AfterFrame();
    // A practice level played headless ends with its outcome; the match pilot's run with its
    // last match.
    if (levelReported && practice && o.headless) break;
    if (pilot && pilot->AfterFrame(report, levelReported)) break;
    if (pilot && o.headless && pilot->stuck()) {
      std::fprintf(stderr, "hatrush: %s\n", pilot->stuckMessage().c_str());
      world.NotifyApplicationQuit();
      return 1;
    }
  }
  if (stats) *stats = {engine::Time::time(), frame};
  const bool pictureWritten =
      !window || o.screenshot.empty() || SaveScreenshot(world, o.screenshot);
  world.NotifyApplicationQuit();
  return pictureWritten ? 0 : 4;
}

}  // namespace

int RunGame(const std::vector<std::string>& args, RunStats* stats) {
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
  Log::Level level = Log::Level::Warning;
  Log::ParseLevel(options->logLevel, level);
  Log::SetLevel(level);
  const fs::path assets = FindAssets(*options);
  try {
    if (options->command == "records") return Records(*options, assets);
    if (options->command == "author") return AuthorScene(options->scene, assets, stdout);
    return Play(*options, assets, stats);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "hatrush: %s\n", e.what());
    return 3;
  }
}

}  // namespace app
