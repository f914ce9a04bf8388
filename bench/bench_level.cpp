// A level's frame with a full field: the practice level with the player and 31 bots standing
// (each a loaded figure with its colours, hat, animator, capsule and rigid body) while the
// player runs, on the null renderer; and the cost of dressing one contestant (model, colours,
// hat), as a spawner does 31 times when a level loads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "bench/BenchSupport.h"
#include "flow/CharacterInfo.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"

namespace {

/// A headless world over the game's assets with a throw-away data directory.
class Level {
 public:
  Level() : scratch_("level") {}
  engine::World& world() { return scratch_.world(); }

  Enemy* SpawnBot(int id, const engine::Vec3& at) {
    engine::GameObject* o = world().CreateGameObject("Bot " + std::to_string(id));
    o->transform()->set_position(at);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->set_freezeRotation(true);
    auto* bot = o->AddComponent<Enemy>();
    bot->LoadInfo(id, CharacterInfo(1, "Bot", id % 31));
    bot->LoadCharacter(1);
    return bot;
  }

 private:
  bench::ScratchWorld scratch_;
};

void BM_PracticeFrameWith32Contestants(benchmark::State& state) {
  Level level;
  PlayerMatchManager::Data::instance().playedLevels = {0};
  level.world().LoadSceneNow("Practice");
  for (int i = 0; i < 31; ++i) {
    level.SpawnBot(i, {-4.5f + 1.5f * (i % 7), 0.0f, -2.0f + 1.6f * (i / 7)});
  }
  level.world().RunFrames(380);  // the count-down, the hats, everyone settled
  engine::Joystick::Get("Player").Drive({0.3f, 1.0f}, true);
  for (auto _ : state)
    level.world().Frame();
}
BENCHMARK(BM_PracticeFrameWith32Contestants)->Unit(benchmark::kMicrosecond);

void BM_DressABot(benchmark::State& state) {
  Level level;
  level.world().LoadSceneNow("Practice");
  int id = 0;
  for (auto _ : state) {
    Enemy* bot = level.SpawnBot(id++, {0.0f, 0.0f, 0.0f});
    Character* model = bot->loadedCharacter();
    model->LoadSkin(bot->info);
    model->LoadHat(bot->info.hatId);
    state.PauseTiming();
    engine::Destroy(bot->gameObject());
    level.world().Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DressABot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
