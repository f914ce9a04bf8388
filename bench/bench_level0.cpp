// One headless frame of the first race with its 31 bots running (game logic, navigation agents,
// physics, animator states; drawing, interface geometry, figure poses and sound samples off, as
// `hatrush --headless` runs it),
// against the bare physics step plus the bare crowd update of the same world in the same
// frames: stopwatch systems on either side of the physics step and of the agents' update time
// those parts inside each measured frame, so all figures come from the same stretch of the same
// race. "ratio" is frame time / (physics step + crowd update) time.
//
// The race is measured from 3 s after the start for 10 s (600 frames): the pack runs up the
// hill and over the hurdles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMeasured = 600;

void BM_Level0FrameAgainstPhysicsStep(benchmark::State& state) {
  engine::Log::SetLevel(engine::Log::Level::Warning);
  bench::TimedRace race("Level_0", "level0", true);
  double frames = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    race.world().Frame();
    frames += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = static_cast<double>(state.iterations());
  const bench::PhaseStopwatch& w = race.watch();
  state.counters["frame_us"] = frames / n * 1e6;
  state.counters["physics_us"] = w.physics / n * 1e6;
  state.counters["agents_us"] = w.agents / n * 1e6;
  state.counters["ratio"] = frames / (w.physics + w.agents);
}
BENCHMARK(BM_Level0FrameAgainstPhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasured)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
