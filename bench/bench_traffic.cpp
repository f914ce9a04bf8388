// One frame of the traffic crossing with its 31 bots running and every lane of its nine roads
// sending cars (game logic, the cars, the kerbs' look both ways, navigation agents, physics,
// animators, the null renderer), against the bare physics step of the same world in the same
// frames: stopwatch systems on either side of the physics step (and of the agents' update)
// time those parts inside each measured frame, so both figures come from the same stretch of
// the same race. "ratio" is frame time / physics step time; "cars" the cars on the roads and
// "busy_lanes" the lanes with a car on them, on average over the measured frames.
//
// The race is measured from 3 s after the start for 10 s (600 frames): the pack crosses the
// first roads, waiting at the kerbs, knocked about by the cars.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchSupport.h"
#include "mechanics/CrossyCarSpawnerScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMeasured = 600;

/// Adds the cars on the roads and the lanes with a car to the running totals.
void CountTraffic(double& cars, double& busyLanes) {
  for (const CrossyCarSpawnerScript* lane : engine::FindObjectsOfType<CrossyCarSpawnerScript>()) {
    const size_t onLane = lane->Cars().size();
    cars += static_cast<double>(onLane);
    busyLanes += onLane > 0 ? 1.0 : 0.0;
  }
}

void BM_TrafficFrameAgainstPhysicsStep(benchmark::State& state) {
  engine::Log::SetLevel(engine::Log::Level::Warning);
  bench::TimedRace race("Level_5", "traffic", false);
  double frames = 0.0, cars = 0.0, busyLanes = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    race.world().Frame();
    frames += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    CountTraffic(cars, busyLanes);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  const bench::PhaseStopwatch& w = race.watch();
  state.counters["frame_us"] = frames / n * 1e6;
  state.counters["physics_us"] = w.physics / n * 1e6;
  state.counters["agents_us"] = w.agents / n * 1e6;
  state.counters["ratio"] = frames / w.physics;
  state.counters["cars"] = cars / n;
  state.counters["busy_lanes"] = busyLanes / n;
}
BENCHMARK(BM_TrafficFrameAgainstPhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasured)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
