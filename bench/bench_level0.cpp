// One headless frame of the first race with its 31 bots running (game logic, navigation agents,
// physics, animators; drawing and interface geometry off, as `hatrush --headless` runs it),
// against the bare physics step plus the bare crowd update of the same world in the same
// frames: stopwatch systems on either side of the physics step and of the agents' update time
// those parts inside each measured frame, so all figures come from the same stretch of the same
// race. "ratio" is frame time / (physics step + crowd update) time.
//
// The race is measured from 3 s after the start for 10 s (600 frames): the pack runs up the
// hill and over the hurdles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/practice/PracticeMatch.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DataDirectory.h"
#include "platform/ui/UiSystem.h"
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

/// Level_0 with a fresh match of 31 bots, headless, in a throw-away data directory, run to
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
    world_->GetSystem<engine::RenderSystem>().set_drawing(false);
    world_->GetSystem<engine::UiSystem>().set_drawing(false);
    std::string error;
    app::FillPracticeMatch(31, 0, error);
    world_->LoadSceneNow("Level_0");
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

void BM_Level0FrameAgainstPhysicsStep(benchmark::State& state) {
  Race race;
  double frames = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    race.world().Frame();
    frames += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = static_cast<double>(state.iterations());
  const Stopwatch& w = race.watch();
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
