// A frame of the first survival level while its floors vanish: Level_2 with the player's
// contestant (flown by the hexagon-floor pilot) and 31 bots in hexagon-floor mode, on the null
// renderer (gathering its draws, or headless: drawing and interface geometry off, as
// `hatrush --headless` runs it), over the four seconds after the start in which the bots wear the
// floors away fastest (tiles giving way, holes cut into the navmesh, bots falling to the floors
// below). The physics step of those same frames (Bullet's step with the engine's sync and contact
// calls) is timed inside them, between two probes that run just before and just after it; the
// counters give the mean frame over the mean physics step and the worst frame of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/practice/HexFloorPilot.h"
#include "app/practice/PracticeMatch.h"
#include "bench/BenchSupport.h"
#include "mechanics/hexLayerScript.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "rules/RuleManager.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Two fixed-step probes around the physics system (priority 0): the time between them is the
/// physics step.
struct StepClock {
  Clock::time_point before;
  double seconds = 0.0;
};
class BeforePhysics final : public engine::EngineSystem {
 public:
  explicit BeforePhysics(StepClock& clock) : clock_(clock) {}
  int priority() const override { return -1000; }
  void FixedStep(float) override { clock_.before = Clock::now(); }

 private:
  StepClock& clock_;
};
class AfterPhysics final : public engine::EngineSystem {
 public:
  explicit AfterPhysics(StepClock& clock) : clock_(clock) {}
  int priority() const override { return 1000; }
  void FixedStep(float) override {
    clock_.seconds += std::chrono::duration<double>(Clock::now() - clock_.before).count();
  }

 private:
  StepClock& clock_;
};

/// Level_2 over the game's assets with a throw-away data directory, played to one second after
/// the start.
class SurvivalLevel {
 public:
  explicit SurvivalLevel(bool headless) : scratch_("hexfloor") {
    if (headless) {
      world().GetSystem<engine::RenderSystem>().set_drawing(false);
      world().GetSystem<engine::UiSystem>().set_drawing(false);
      world().GetSystem<engine::AnimatorSystem>().set_drawing(false);
      world().GetSystem<engine::AudioSystem>().set_silent(true);
    }
    world().AddSystem(std::make_unique<BeforePhysics>(clock));
    world().AddSystem(std::make_unique<AfterPhysics>(clock));
    std::string error;
    if (!app::FillPracticeMatch(31, 2, error)) throw std::runtime_error(error);
    world().LoadSceneNow("Level_2");
    engine::FindObjectOfType<Player>()->gameObject()->AddComponent<app::HexFloorPilot>();
    world().RunUntil([] { return RuleManager::instance->isGameStarted(); }, 10 * 60);
    world().RunFrames(60);
    clock.seconds = 0.0;
  }
  engine::World& world() { return scratch_.world(); }
  int IntactTiles() const {
    int n = 0;
    for (const hexLayerScript* floor : engine::FindObjectsOfType<hexLayerScript>())
      n += static_cast<int>(floor->tiles().size());
    return n;
  }

  StepClock clock;

 private:
  bench::ScratchWorld scratch_;
};

/// Four simulated seconds at 60 frames a second.
constexpr int kFrames = 240;

void BM_SurvivalLevelFrame(benchmark::State& state) {
  SurvivalLevel level(state.range(0) != 0);
  const int intact = level.IntactTiles();
  const size_t bots = engine::FindObjectsOfType<Enemy>().size();
  double total = 0.0, worst = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    level.world().Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    worst = std::max(worst, seconds);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["physics_us"] = level.clock.seconds / frames * 1e6;
  state.counters["worst_frame_us"] = worst * 1e6;
  state.counters["frame_per_physics"] =
      level.clock.seconds > 0.0 ? total / level.clock.seconds : 0.0;
  state.counters["tiles_gone"] = intact - level.IntactTiles();
  state.counters["bots"] = static_cast<double>(bots);
}
BENCHMARK(BM_SurvivalLevelFrame)
    ->ArgName("headless")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
