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
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/practice/PracticeMatch.h"
#include "mechanics/CrossyCarSpawnerScript.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/services/DataDirectory.h"
#include "rules/RuleManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Notes the time when a phase's systems of lower priority are about to run (start) or have
/// run (stop); the pair adds up the time in between.
struct Stopwatch {
  Clock::time_point started;
  double physics = 0.0, agents = 0.0;
};

class StopwatchSystem : public engine::EngineSystem {
 public:
  StopwatchSystem(Stopwatch& watch, bool start) : watch_(watch), start_(start) {}
  int priority() const override {
    return start_ ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  void FixedStep(float) override { Mark(watch_.physics); }
  void AfterRoutines() override { Mark(watch_.agents); }

 private:
  void Mark(double& total) {
    if (start_) {
      watch_.started = Clock::now();
    } else {
      total += std::chrono::duration<double>(Clock::now() - watch_.started).count();
    }
  }
  Stopwatch& watch_;
  bool start_;
};
struct StartWatch : StopwatchSystem {
  explicit StartWatch(Stopwatch& w) : StopwatchSystem(w, true) {}
};
struct StopWatch : StopwatchSystem {
  explicit StopWatch(Stopwatch& w) : StopwatchSystem(w, false) {}
};

/// Level_5 with a fresh match of 31 bots, headless, in a throw-away data directory, run to
/// 3 s after the start.
class Race {
 public:
  Race() : data_(fs::temp_directory_path() / ("hatrush-bench-" + std::to_string(::getpid()))) {
    engine::Log::SetLevel(engine::Log::Level::Warning);
    fs::create_directories(data_);
    engine::DataDirectory::Set(data_);
    engine::World::Settings s;
    s.assetsDir = fs::path(HATRUSH_SOURCE_DIR) / "assets";
    world_ = std::make_unique<engine::World>(s);
    world_->SetSceneSource(std::make_unique<engine::JsonSceneSource>(s.assetsDir));
    std::string error;
    app::FillPracticeMatch(31, 0, error);
    world_->LoadSceneNow("Level_5");
    world_->RunUntil([] { return RuleManager::instance->isGameStarted(); }, 60 * 10);
    world_->RunFrames(3 * 60);
    world_->AddSystem(std::make_unique<StartWatch>(watch_));
    world_->AddSystem(std::make_unique<StopWatch>(watch_));
  }
  ~Race() {
    world_.reset();
    engine::DataDirectory::Reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  engine::World& world() { return *world_; }
  Stopwatch& watch() { return watch_; }

 private:
  fs::path data_;
  Stopwatch watch_;
  std::unique_ptr<engine::World> world_;
};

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
  Race race;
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
  const Stopwatch& w = race.watch();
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
