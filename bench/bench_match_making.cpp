// One frame of the match-making screen with its 31 live portraits (31 studio cameras, each
// drawing its bot into a 192 x 192 render texture, plus the lobby itself) against one frame of
// the first race with 32 contestants, in the same run. Both are timed under the OpenGL backend
// at 540 x 960 (software llvmpipe through SDL's offscreen driver when there is no display) and
// under the null backend (the game logic, animators and the renderer's own work without GL).
// "vs_level0" on a match-making benchmark is its mean frame time over the race's of the same
// backend, measured just before it.
//
// The lobby is timed once every portrait has popped in (its start of the game held back); the
// race from 3 s after "GO", the pack running up the hill.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Backend { OpenGl, Null };

/// Mean frame time of the race per backend, for the match-making benchmark that follows it.
std::map<Backend, double>& RaceFrameSeconds() {
  static std::map<Backend, double> seconds;
  return seconds;
}

/// A headless run of the game in a throw-away data directory, drawn by backend.
class Run {
 public:
  explicit Run(Backend backend) : scratch_("match") {
    engine::Log::SetLevel(engine::Log::Level::Warning);
    if (backend == Backend::OpenGl) {
      world().GetSystem<engine::RenderSystem>().SetBackend(
          std::make_unique<engine::GlRenderBackend>());
    }
  }
  engine::World& world() { return scratch_.world(); }

  /// The lobby of a new match with every portrait in.
  void Lobby() {
    world().LoadSceneNow("FindMatch");
    PlayerMatchManager::instance->delayStartGame = 1e9f;  // stays on the lobby
    world().RunFrames(6 * 60);
  }
  /// The first race with 31 bots, 3 s after "GO".
  void Race() { bench::StartRace(world(), "Level_0", 0, 3); }

 private:
  bench::ScratchWorld scratch_;
};

/// Times frames of the scene that set up prepares; returns the mean frame time in seconds.
template <class Prepare>
double TimeFrames(benchmark::State& state, Backend backend, engine::Window* window,
                  Prepare prepare) {
  Run run(backend);
  prepare(run);
  if (backend == Backend::OpenGl) glFinish();
  double total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    run.world().Frame();
    if (window) {
      window->Present();
      glFinish();
    }
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const engine::RenderStats& stats = run.world().GetSystem<engine::RenderSystem>().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = mean * 1e3;
  return mean;
}

void Measure(benchmark::State& state, Backend backend, bool lobby) {
  std::unique_ptr<engine::Window> window;
  if (backend == Backend::OpenGl) {
    std::string error;
    window = bench::OpenWindow(error);
    if (!window) {
      state.SkipWithError(("no OpenGL context: " + error).c_str());
      return;
    }
  }
  if (!lobby) {
    RaceFrameSeconds()[backend] =
        TimeFrames(state, backend, window.get(), [](Run& run) { run.Race(); });
  } else {
    const double mean = TimeFrames(state, backend, window.get(), [](Run& run) { run.Lobby(); });
    if (RaceFrameSeconds().count(backend)) {
      state.counters["vs_level0"] = mean / RaceFrameSeconds()[backend];
    }
  }
  if (backend == Backend::OpenGl) {
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    window.reset();
    engine::Screen::SetSize(540, 960);
  }
}

constexpr int kFrames = 300;

void BM_Level0Frame_OpenGl(benchmark::State& state) {
  Measure(state, Backend::OpenGl, false);
}
void BM_FindMatchFrame_OpenGl(benchmark::State& state) {
  Measure(state, Backend::OpenGl, true);
}
void BM_Level0Frame_NullBackend(benchmark::State& state) {
  Measure(state, Backend::Null, false);
}
void BM_FindMatchFrame_NullBackend(benchmark::State& state) {
  Measure(state, Backend::Null, true);
}

// The race of each backend runs before its lobby, whose ratio it gives.
BENCHMARK(BM_Level0Frame_OpenGl)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_FindMatchFrame_OpenGl)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_Level0Frame_NullBackend)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_FindMatchFrame_NullBackend)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
