// What the levels cost to draw, for every level scene the build lists (Level_N in
// assets/scenes/build.json, so new levels are measured as they are added):
//
// - WindowedLevelFrame/<level>: a frame of the level with the player (on its autopilot) and 31
//   bots, drawn into a 540 x 960 window by the OpenGL backend the game uses, against the cube
//   bound measured in the same run just before and just after it: 2,000 lit, instanced cubes
//   in ten layers that each fill the screen, nearest layer first, with the depth test on (the
//   layers behind are rasterised and depth-tested, the nearest is shaded). "ratio" is the
//   level's frame time over the bound's. WindowedLevelFrameUnsmoothed/<first level>: the same
//   without antialiasing, for what the smoothing pass costs.
// - LevelDrawCalls/<level>: draw calls per frame (mean and worst) over 20 s of the level,
//   counted by the null backend, which counts what the OpenGL one draws.
// - WindowedLevelMemory/<level>: peak resident memory of the game playing the level in a
//   window for 15 s (900 frames), as its own process, so the figure is the level's alone.
//
// Without a display the window draws through SDL's offscreen driver; on a machine without a
// GPU that is the software rasteriser (its threads: LP_NUM_THREADS, all cores by default).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "app/GameApp.h"
#include "app/UiPointerBridge.h"
#include "app/practice/Autopilot.h"
#include "app/practice/HexFloorPilot.h"
#include "app/practice/PracticeMatch.h"
#include "bench/BenchSupport.h"
#include "mechanics/hexLayerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"
#include "rules/RuleManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAssets = fs::path(HATRUSH_SOURCE_DIR) / "assets";

/// The level scenes of the build, in its order.
std::vector<std::string> LevelScenes() {
  std::ifstream in(kAssets / "scenes" / "build.json");
  const nlohmann::json build = nlohmann::json::parse(in);
  const std::regex level("Level_[0-9]+");
  std::vector<std::string> out;
  for (const auto& scene : build.at("scenes")) {
    const std::string name = scene.get<std::string>();
    if (std::regex_match(name, level)) out.push_back(name);
  }
  return out;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// [SECTION] The cube bound ---------------------------------------------------------------------

constexpr int kLayers = 10, kColumns = 10, kRows = 20;

/// 2,000 cubes in ten screen-filling layers before a camera, the nearest layer first.
std::unique_ptr<engine::World> CubeWorld() {
  auto world = std::make_unique<engine::World>();
  engine::GameObject* sun = world->CreateGameObject("Sun");
  sun->transform()->set_rotation(engine::QuatFromEuler({50.0f, -30.0f, 0.0f}));
  sun->AddComponent<engine::Light>()->shadows = false;
  auto* camera = world->CreateGameObject("Camera")->AddComponent<engine::Camera>();
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera->shadows = false;
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float aspect = 540.0f / 960.0f;
  engine::Mesh* cube = engine::Mesh::Primitive("Cube");
  for (int layer = 0; layer < kLayers; ++layer) {
    const float distance = 10.0f + 2.0f * layer;
    const float halfH = distance * tanHalf * 1.05f, halfW = halfH * aspect;
    const float w = 2.0f * halfW / kColumns, h = 2.0f * halfH / kRows;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        engine::GameObject* o = world->CreateGameObject("Cube");
        o->transform()->set_position(
            {-halfW + w * (column + 0.5f), -halfH + h * (row + 0.5f), distance});
        o->transform()->set_rotation(engine::QuatFromEuler({8.0f, 12.0f, 0.0f}));
        o->transform()->set_localScale({w * 1.1f, h * 1.1f, 1.0f});
        o->AddComponent<engine::MeshFilter>()->set_sharedMesh(cube);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->material()->color = engine::Color{0.3f + 0.07f * layer, 0.6f, 0.9f - 0.05f * row, 1.0f};
      }
    }
  }
  return world;
}

/// Mean seconds of a drawn frame of the cube bound, over frames frames.
double CubeBoundFrame(engine::Window& window, int frames) {
  std::unique_ptr<engine::World> world = CubeWorld();
  world->GetSystem<engine::RenderSystem>().SetBackend(
      std::make_unique<engine::GlRenderBackend>(engine::GlRenderBackend::Antialiasing::None));
  world->RunFrames(3);
  window.Present();
  glFinish();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    world->Frame();
    window.Present();
    glFinish();
  }
  return Seconds(start) / frames;
}

// [SECTION] A level as played ------------------------------------------------------------------

/// A level with the player and 31 bots in a throw-away data directory, as the game sets it up
/// (user interface connected, the player's contestant on its pilot), run to 3 s after the start.
class PlayedLevel {
 public:
  /// Drawn by the OpenGL backend with antialiasing, or counted by the null backend.
  PlayedLevel(const std::string& scene, std::optional<engine::GlRenderBackend::Antialiasing> gl) {
    engine::Log::SetLevel(engine::Log::Level::Warning);
    world_ = std::make_unique<engine::World>(Settings());
    if (gl) {
      world_->GetSystem<engine::RenderSystem>().SetBackend(
          std::make_unique<engine::GlRenderBackend>(*gl));
    }
    app::ConnectUserInterface(*world_);
    world_->SetSceneSource(std::make_unique<engine::JsonSceneSource>(kAssets));
    std::string error;
    if (!app::FillPracticeMatch(31, app::LevelNumber(scene), error)) {
      throw std::runtime_error(error);
    }
    world_->LoadSceneNow(scene);
    BoardPilot();
    world_->RunUntil([] { return RuleManager::instance && RuleManager::instance->isGameStarted(); },
                     60 * 10);
    world_->RunFrames(3 * 60);
  }
  engine::World& world() { return *world_; }

 private:
  static engine::World::Settings Settings() {
    engine::World::Settings s;
    s.assetsDir = kAssets;
    return s;
  }
  static void BoardPilot() {
    for (Player* p : engine::FindObjectsOfType<Player>()) {
      if (p->dontLoadCharacter) continue;
      if (engine::FindObjectOfType<hexLayerScript>()) {
        p->gameObject()->AddComponent<app::HexFloorPilot>();
      } else {
        p->gameObject()->AddComponent<app::Autopilot>();
      }
      return;
    }
  }
  std::unique_ptr<engine::World> world_;
};

// [SECTION] Benchmarks -------------------------------------------------------------------------

constexpr int kBoundFrames = 60;

/// The game's antialiasing, or none (what the smoothing costs).
void WindowedLevelFrame(benchmark::State& state, const std::string& scene,
                        engine::GlRenderBackend::Antialiasing antialiasing) {
  std::unique_ptr<engine::Window> window = bench::OpenWindowOrSkip(state);
  if (!window) return;
  double levelSeconds = 0.0, worst = 0.0;
  double boundSeconds = CubeBoundFrame(*window, kBoundFrames);
  engine::RenderStats stats;
  {
    PlayedLevel level(scene, antialiasing);
    window->Present();
    glFinish();
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      level.world().Frame();
      window->Present();
      glFinish();
      const double seconds = Seconds(start);
      levelSeconds += seconds;
      worst = std::max(worst, seconds);
    }
    stats = level.world().GetSystem<engine::RenderSystem>().stats();
  }
  boundSeconds = 0.5 * (boundSeconds + CubeBoundFrame(*window, kBoundFrames));
  const double frame = levelSeconds / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["bound_ms"] = boundSeconds * 1e3;
  state.counters["ratio"] = frame / boundSeconds;
  state.counters["fps"] = 1.0 / frame;
  state.counters["draw_calls"] = stats.drawCalls;
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  bench::ResetScreen();
}

void LevelDrawCalls(benchmark::State& state, const std::string& scene) {
  PlayedLevel level(scene, std::nullopt);
  double total = 0.0, shadow = 0.0, triangles = 0.0, shadowTriangles = 0.0;
  int worst = 0;
  for (auto _ : state) {
    level.world().Frame();
    const engine::RenderStats s = level.world().GetSystem<engine::RenderSystem>().stats();
    total += s.drawCalls;
    shadow += s.shadowDrawCalls;
    triangles += static_cast<double>(s.triangles);
    shadowTriangles += static_cast<double>(s.shadowTriangles);
    worst = std::max(worst, s.drawCalls);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["mean_draw_calls"] = total / frames;
  state.counters["worst_draw_calls"] = worst;
  state.counters["mean_shadow_draw_calls"] = shadow / frames;
  state.counters["mean_triangles"] = triangles / frames;
  state.counters["mean_shadow_triangles"] = shadowTriangles / frames;
}

/// The argument that makes this program play one level in a window and exit (see main).
constexpr const char* kPlayFlag = "--play-windowed-level=";

/// This process's peak resident memory in MiB (VmHWM: of this program image alone, unlike a
/// forked child's ru_maxrss, which starts from its parent's).
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // in kB
  }
  return 0.0;
}

void WindowedLevelMemory(benchmark::State& state, const std::string& scene) {
  const fs::path report =
      fs::temp_directory_path() / ("hatrush-bench-peak-" + std::to_string(getpid()));
  double peakMiB = 0.0;
  for (auto _ : state) {
    fs::remove(report);
    const pid_t child = fork();
    if (child == 0) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      const std::string flag = kPlayFlag + scene + "," + report.string();
      execl("/proc/self/exe", "bench_drawn_levels", flag.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(report);
    double mib = 0.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(in >> mib)) {
      state.SkipWithError(("the windowed run of " + scene + " failed").c_str());
      return;
    }
    peakMiB = std::max(peakMiB, mib);
  }
  fs::remove(report);
  state.counters["peak_rss_mib"] = peakMiB;
}

/// Plays scene in a window as the game does (31 bots, the pilot, 900 frames) in a scratch data
/// directory, then writes its peak resident memory (MiB) into the file report; the exit
/// status of the game.
int PlayWindowedLevel(const std::string& scene, const std::string& report) {
  const fs::path data =
      fs::temp_directory_path() / ("hatrush-bench-memory-" + std::to_string(getpid()));
  fs::create_directories(data);
  const std::string picture = (data / "last.png").string();
  const int status = app::RunGame({"--scene", scene, "--bots", "31", "--autoplay", "--frames",
                                   "900", "--data-dir", data.string(), "--screenshot", picture});
  std::error_code ignored;
  fs::remove_all(data, ignored);
  std::ofstream(report) << PeakResidentMiB() << "\n";
  return status;
}

void RegisterLevelBenchmarks() {
  const std::vector<std::string> levels = LevelScenes();
  using Antialiasing = engine::GlRenderBackend::Antialiasing;
  for (const std::string& scene : levels) {
    benchmark::RegisterBenchmark(("WindowedLevelFrame/" + scene).c_str(), WindowedLevelFrame, scene,
                                 Antialiasing::Smooth)
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  if (!levels.empty()) {
    benchmark::RegisterBenchmark(("WindowedLevelFrameUnsmoothed/" + levels.front()).c_str(),
                                 WindowedLevelFrame, levels.front(), Antialiasing::None)
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (const std::string& scene : levels) {
    benchmark::RegisterBenchmark(("LevelDrawCalls/" + scene).c_str(), LevelDrawCalls, scene)
        ->Iterations(20 * 60)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const std::string& scene : levels) {
    benchmark::RegisterBenchmark(("WindowedLevelMemory/" + scene).c_str(), WindowedLevelMemory,
                                 scene)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kPlayFlag, std::strlen(kPlayFlag)) == 0) {
      const std::string value = argv[i] + std::strlen(kPlayFlag);  // scene,report file
      const size_t comma = value.find(',');
      return PlayWindowedLevel(value.substr(0, comma), value.substr(comma + 1));
    }
  }
  RegisterLevelBenchmarks();
  return bench::RunInScratchDataDirectory(argc, argv, "drawn-levels");
}
