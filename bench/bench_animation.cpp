// The tween and animator phases of a busy level: 1000 looping tweens (a hexagon floor's tiles
// and obstacles), and 32 contestants playing the contestant controller while they run, jump
// and get knocked over. Also the cost of spawning and despawning pooled balls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Tweens.h"
#include "platform/core/World.h"
#include "platform/pool/SpawnPool.h"

namespace {

using namespace engine;

World::Settings GameAssets() {
  World::Settings s;
  s.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
  return s;
}

void BM_TweenPhase1000LoopingTweens(benchmark::State& state) {
  World world;
  Tweens::Init();
  for (int i = 0; i < 1000; ++i) {
    Transform* t = world.CreateGameObject("Tile")->transform();
    if (i % 2 == 0) {
      Tweens::LocalMoveY(t, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    } else {
      Tweens::LocalRotate(t, QuatFromEuler(Vec3(0, 90, 0)), 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
  }
  world.Frame();
  for (auto _ : state)
    TweenSystem::Get().AfterRoutines();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenPhase1000LoopingTweens);

void BM_AnimatorPhase32Contestants(benchmark::State& state) {
  World world(GameAssets());
  std::vector<Animator*> animators;
  for (int i = 0; i < 32; ++i) {
    GameObject* model = world.CreateGameObject("Character");
    Transform* hips = world.CreateGameObject("Hips", model->transform())->transform();
    Transform* body = world.CreateGameObject("Body", hips)->transform();
    for (const char* part : {"Head", "ArmL", "ArmR"})
      world.CreateGameObject(part, body);
    for (const char* part : {"LegL", "LegR"})
      world.CreateGameObject(part, hips);
    Animator* a = model->AddComponent<Animator>();
    a->SetController("Contestant");
    a->SetFloat("Speed", (i % 4) / 3.0f);  // standing, walking and running figures
    animators.push_back(a);
  }
  world.Frame();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Now and then someone jumps or is knocked down, so crossfades are part of the mix.
    Animator* a = animators[static_cast<size_t>(frame % 32)];
    if (frame % 7 == 0) a->SetTrigger("Jump");
    if (frame % 11 == 0) a->SetBool("Hit", !a->GetBool("Hit"));
    world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_AnimatorPhase32Contestants);

void BM_SpawnAndDespawnPooledBall(benchmark::State& state) {
  World world;
  GameObject* ball = world.CreateGameObject("Ball");
  for (int i = 0; i < 3; ++i)
    world.CreateGameObject("Part", ball->transform());
  GameObject* holder = world.CreateGameObject("Pools");
  SpawnPool* pool = holder->AddComponent<SpawnPool>();
  pool->AddTemplatePool({Ref<GameObject>(ball), 16});
  for (auto _ : state) {
    Transform* t = pool->Spawn("Ball", Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    pool->Despawn(t);
  }
}
BENCHMARK(BM_SpawnAndDespawnPooledBall);

}  // namespace

BENCHMARK_MAIN();
