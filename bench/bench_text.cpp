// What the player sees in the first race with 31 bots, and what it costs.
//
// Level0TextAndLabels: the user interface's share of a headless frame (the layout and the
// glyphs of the counter, the count-down, the controls and the 32 name tags over the
// contestants), timed by stopwatch systems on either side of the interface's render phase in
// each measured frame; with the glyphs drawn per frame and the bytes the fonts keep.
//
// Level0Windowed: the whole frame drawn by the OpenGL backend at 540 x 960 (software llvmpipe
// where there is no GPU, through SDL's offscreen driver where there is no display) with each
// kind of antialiasing, in the same run from the same moment of the race.
//
// The race is measured from 3 s after the start: the pack runs up the hill and over the hurdles.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Adds up the time between its start system (just before the interface's render phase) and
/// its stop system (just after it).
struct Stopwatch {
  Clock::time_point started;
  double total = 0.0;
};

class StopwatchSystem : public engine::EngineSystem {
 public:
  StopwatchSystem(Stopwatch& watch, bool start) : watch_(watch), start_(start) {}
  int priority() const override { return start_ ? -11 : -9; }  // the interface renders at -10
  void Render() override {
    if (start_) {
      watch_.started = Clock::now();
    } else {
      watch_.total += std::chrono::duration<double>(Clock::now() - watch_.started).count();
    }
  }

 private:
  Stopwatch& watch_;
  bool start_;
};
struct StartWatch : StopwatchSystem {
  explicit StartWatch(Stopwatch& w) : StopwatchSystem(w, true) {}
};
struct StopWatch : StopwatchSystem {
  explicit StopWatch(Stopwatch& w) : StopwatchSystem(w, false) {}
};

/// Level_0 with a fresh match of 31 bots in a throw-away data directory, run to 3 s after the
/// start. Give it a renderer before the scene loads to draw into a window.
class Race {
 public:
  /// With antialiasing, the race is drawn by the OpenGL backend (into the current context).
  explicit Race(int antialiasing = -1) : scratch_("text") {
    engine::Log::SetLevel(engine::Log::Level::Warning);
    if (antialiasing >= 0) {
      world().GetSystem<engine::RenderSystem>().SetBackend(
          std::make_unique<engine::GlRenderBackend>(
              static_cast<engine::GlRenderBackend::Antialiasing>(antialiasing)));
    }
    bench::StartRace(world(), "Level_0", 0, 3);
    world().AddSystem(std::make_unique<StartWatch>(watch_));
    world().AddSystem(std::make_unique<StopWatch>(watch_));
  }
  engine::World& world() { return scratch_.world(); }
  Stopwatch& watch() { return watch_; }

 private:
  bench::ScratchWorld scratch_;
  Stopwatch watch_;
};

void Level0TextAndLabels(benchmark::State& state) {
  Race race;
  double frames = 0.0, glyphs = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    race.world().Frame();
    frames += std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& r : race.world().GetSystem<engine::UiSystem>().output().rects())
      glyphs += r.distanceField ? 1.0 : 0.0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frames / n * 1e6;
  state.counters["text_ui_us"] = race.watch().total / n * 1e6;
  state.counters["glyphs"] = glyphs / n;
  engine::Font* font = race.world().GetSystem<engine::UiAssets>().DefaultFont();
  state.counters["font_bytes"] = font ? static_cast<double>(font->atlasBytes()) : 0.0;
}
BENCHMARK(Level0TextAndLabels)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);

void Level0Windowed(benchmark::State& state) {
  std::unique_ptr<engine::Window> window = bench::OpenWindowOrSkip(state);
  if (!window) return;
  {
    Race race(static_cast<int>(state.range(0)));
    bench::TimeDrawnFrames(state, race.world(), *window);
    state.counters["text_ui_ms"] =
        race.watch().total / static_cast<double>(state.iterations()) * 1e3;
  }
  bench::ResetScreen();
}
BENCHMARK(Level0Windowed)
    ->ArgName("antialiasing")  // 0 none, 1 post-process smoothing (the default), 2 4x multisampling
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
