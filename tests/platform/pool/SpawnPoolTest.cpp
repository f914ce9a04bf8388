/*
 * Runs a spawn pool inside a small world whose prefab and two scenes are written as JSON by the
 * fixture. Loading the scene creates the pool, which registers itself by name and preloads three
 * balls; the tests then fetch it from the registry, spawn and despawn, and read the effect from
 * counters on each ball. The pool belongs to its scene, so a pointer to it is good only until the
 * next scene load. Delays are measured in frames of 0.1 game seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

/// Counts the lifecycle calls its object gets (a pooled ball in these tests).
class PoolProbe : public Component {
  HR_COMPONENT(PoolProbe)
  int awakes = 0;
  int enables = 0;
  int disables = 0;
  int destroys = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void OnDestroy() override { ++destroys; }
};
// Registering the type under this name lets the prefab's JSON below ask for it.
HR_REGISTER_COMPONENT(PoolProbe, "PoolProbe")

class SpawnPoolTest : public ::testing::Test {
 protected:
  SpawnPoolTest() {
    assets_.Write("prefabs/Ball.json",
                  R"({"root": {"name": "Ball", "components": [{"type": "PoolProbe"}]}})");
    assets_.SetBuildOrder(R"(["Level", "Other"])");
    // The pool sits at y -10, so a spawn position wrongly taken as relative to the pool would be
    // off by ten units. The crate lies outside the pool and has no template there at first.
    assets_.Scene("Level", R"([
      {"name": "PoolRoot", "position": [0, -10, 0], "components": [
        {"type": "SpawnPool", "poolName": "Pools",
         "templatePools": [{"source": {"prefab": "Ball"}, "preloadAmount": 3}]}]},
      {"name": "Crate", "position": [4, 0, 0]}
    ])");
    assets_.Scene("Other", R"([{"name": "Nothing"}])");
    world_ = assets_.NewWorld(0.1f);
  }

  // Gives null when no pool of that name got registered. Calling it again replaces the scene, and
  // the pointer returned before is then stale.
  SpawnPool* LoadLevel() {
    world_->LoadSceneNow("Level");
    return PoolRegistry::Get().Find("Pools");
  }

  static PoolProbe* Probe(Transform* t) { return t->gameObject()->GetComponent<PoolProbe>(); }

  // Declared before the world, so the assets are there when the world is made and outlive it.
  testing_support::AssetWorlds assets_;
  std::unique_ptr<World> world_;
};

TEST_F(SpawnPoolTest, ThePoolRegistersByNameAndCallbacksSeeItCreated) {
  std::vector<std::string> created;
  // The name is not registered yet, so the callback waits until such a pool is created.
  const int id = PoolRegistry::Get().AddOnCreated("Pools", [&](SpawnPool& p) {
    created.push_back(p.registeredName());
    EXPECT_TRUE(p.HasTemplate("Ball")) << "the pool is ready when its callbacks run";
  });
  EXPECT_FALSE(PoolRegistry::Get().Contains("Pools"));
  SpawnPool* pool = LoadLevel();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(created, std::vector<std::string>{"Pools"});
  // Leaving the scene must free the name, or the pool of the next load could not register.
  world_->LoadSceneNow("Other");
  EXPECT_FALSE(PoolRegistry::Get().Contains("Pools")) << "the pool went with its scene";
  LoadLevel();
  EXPECT_EQ(created.size(), 2u) << "the callback runs for every pool of that name";
  PoolRegistry::Get().RemoveOnCreated(id);
  // This load makes another pool of that name, but the callback is gone and the count stays at 2.
  world_->LoadSceneNow("Level");
  EXPECT_EQ(created.size(), 2u);
  PoolRegistry::Get().AddOnCreated(
      "Pools", [&](SpawnPool& p) { created.push_back(p.registeredName()); }, true);
  EXPECT_EQ(created.size(), 3u) << "asked to, a callback also runs for the pool already there";
}

TEST_F(SpawnPoolTest, PreloadedCopiesWaitHiddenAndAsleepUnderThePool) {
  SpawnPool* pool = LoadLevel();
  // One frame passes first, so a copy that wrongly woke up by itself would have been given the
  // chance.
  world_->Frame();
  // InstanceCount covers hidden and spawned copies together, SpawnedCount only those that are out.
  EXPECT_EQ(pool->InstanceCount("Ball"), 3);
  EXPECT_EQ(pool->SpawnedCount("Ball"), 0);
  int underPool = 0;
  for (Transform* child : pool->transform()->children()) {
    // Children without a probe are no balls and are not counted.
    if (PoolProbe* p = Probe(child)) {
      ++underPool;
      EXPECT_FALSE(child->gameObject()->activeSelf());
      EXPECT_EQ(p->awakes, 0) << "a preloaded copy wakes at its first spawn";
    }
  }
  EXPECT_EQ(underPool, 3);
}

TEST_F(SpawnPoolTest, SpawnShowsCopiesAtTheirPlaceAndMakesMoreWhenAllAreOut) {
  SpawnPool* pool = LoadLevel();
  const Quat turned = QuatFromEuler(Vec3(0, 90, 0));
  std::vector<Transform*> balls;
  // Three copies were preloaded, so the spawn with i = 3 finds none hidden and has to make one.
  for (int i = 0; i < 4; ++i)
    balls.push_back(pool->Spawn("Ball", Vec3(i, 2, 0), turned));
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(balls[i], nullptr);
    EXPECT_TRUE(balls[i]->gameObject()->activeInHierarchy());
    EXPECT_EQ(balls[i]->parent(), pool->transform());
    EXPECT_NEAR(glm::distance(balls[i]->position(), Vec3(i, 2, 0)), 0.0f, 1e-5);
    EXPECT_NEAR(Angle(balls[i]->rotation(), turned), 0.0f, 1e-2);
    EXPECT_EQ(Probe(balls[i])->enables, 1);
  }
  EXPECT_EQ(pool->InstanceCount("Ball"), 4) << "the fourth ball is a new copy";
  EXPECT_EQ(pool->SpawnedCount("Ball"), 4);
  // All four balls are still out, so the typed call makes a fifth copy and returns its component
  // instead of its transform.
  PoolProbe* typed = pool->Spawn<PoolProbe>("Ball", Vec3(0), Quat(1, 0, 0, 0));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(pool->InstanceCount("Ball"), 5);
}

TEST_F(SpawnPoolTest, DespawnHidesWithoutDestroyingAndTheCopyComesBack) {
  SpawnPool* pool = LoadLevel();
  Transform* ball = pool->Spawn("Ball", Vec3(1, 1, 1), Quat(1, 0, 0, 0));
  PoolProbe* probe = Probe(ball);
  pool->Despawn(ball);
  world_->Frame();
  EXPECT_FALSE(ball->gameObject()->activeSelf());
  EXPECT_FALSE(pool->IsSpawned(ball));
  EXPECT_EQ(probe->disables, 1);
  EXPECT_EQ(probe->destroys, 0);
  // The second call finds the ball hidden already and must not send OnDisable again.
  pool->Despawn(ball);
  EXPECT_EQ(probe->disables, 1) << "a hidden copy is left alone";
  // Two other preloaded copies are hidden as well, yet the ball is the first of them and is taken.
  // It has now been enabled twice but woken once, since Awake runs only at the first spawn.
  Transform* again = pool->Spawn("Ball", Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_EQ(again, ball) << "the first hidden copy is reused";
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_NEAR(glm::distance(again->position(), Vec3(5, 0, 0)), 0.0f, 1e-5);
}

TEST_F(SpawnPoolTest, DelayedDespawnCountsGameSecondsAndSparesARespawnedCopy) {
  SpawnPool* pool = LoadLevel();
  Transform* a = pool->Spawn("Ball", Vec3(0), Quat(1, 0, 0, 0));
  Transform* b = pool->Spawn("Ball", Vec3(0), Quat(1, 0, 0, 0));
  pool->Despawn(a, 0.5f);
  pool->Despawn(b, 0.5f);
  // Four frames of 0.1 s make 0.4 s, just short of the delay of 0.5 s.
  world_->RunFrames(4);
  EXPECT_TRUE(pool->IsSpawned(a)) << "0.4 s: still out";
  // Despawning b by hand has to cancel its running timer. Otherwise that timer would end in the
  // fifth frame and hide the new spawn of the same copy.
  pool->Despawn(b);
  Transform* b2 = pool->Spawn("Ball", Vec3(0), Quat(1, 0, 0, 0));
  ASSERT_EQ(b2, b) << "b comes out again as a new spawn";
  world_->Frame();
  EXPECT_FALSE(pool->IsSpawned(a)) << "0.5 s: a goes back into the pool";
  EXPECT_TRUE(pool->IsSpawned(b)) << "the old timer of b does not touch its new spawn";
  // The delay of 0.1 s would end within one frame if it ran on real time. At time scale 0 even
  // five frames do not move it.
  Time::set_timeScale(0.0f);
  pool->Despawn(b, 0.1f);
  world_->RunFrames(5);
  EXPECT_TRUE(pool->IsSpawned(b)) << "game time stands still";
}

TEST_F(SpawnPoolTest, SceneObjectsServeAsTemplatesToo) {
  SpawnPool* pool = LoadLevel();
  Transform* crate = world_->Find("Crate")->transform();
  // The pool was given no crate template, so the first spawn from the object itself sets one up
  // under the object's name.
  Transform* copy = pool->Spawn(*crate, Vec3(0, 3, 0), Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, crate);
  EXPECT_TRUE(pool->HasTemplate("Crate"));
  pool->Despawn(copy);
  // Getting the same copy back shows that the second call found the existing template instead of
  // starting another.
  EXPECT_EQ(pool->Spawn(*crate, Vec3(0), Quat(1, 0, 0, 0)), copy);
}

TEST_F(SpawnPoolTest, AddedTemplatePoolPreloadsItsCopies) {
  SpawnPool* pool = LoadLevel();
  GameObject* cube = world_->CreateGameObject("Cube");
  pool->AddTemplatePool({Ref<GameObject>(cube), 2});
  EXPECT_EQ(pool->InstanceCount("Cube"), 2);
  EXPECT_NE(pool->Spawn("Cube", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  // The spawn used a preloaded copy, so the count stays at 2.
  EXPECT_EQ(pool->InstanceCount("Cube"), 2);
}

TEST_F(SpawnPoolTest, UnknownTemplatesAndStrangersAreReported) {
  SpawnPool* pool = LoadLevel();
  // The capture has to start before the calls whose messages it checks.
  Log::Capture log;
  EXPECT_EQ(pool->Spawn("Rocket", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(log.Contains("SpawnPool 'Pools': no template called 'Rocket'"));
  Transform* crate = world_->Find("Crate")->transform();
  pool->Despawn(crate);
  EXPECT_TRUE(log.Contains("'Crate' was not spawned by this pool"));
  // The pool must leave an object it did not spawn as it was, not hide it.
  EXPECT_TRUE(crate->gameObject()->activeSelf());
}

TEST_F(SpawnPoolTest, ASecondPoolOfTheSameNameStaysUnregistered) {
  SpawnPool* first = LoadLevel();
  Log::Capture log;
  GameObject* other = world_->CreateGameObject("Other");
  // With no poolName set, the pool takes the name of its object.
  SpawnPool* second = other->AddComponent<SpawnPool>();
  EXPECT_EQ(second->registeredName(), "Other");
  GameObject* clash = world_->CreateGameObject("Clash");
  auto third = std::make_unique<SpawnPool>();
  // The name is set before the component is added because the pool registers during the add. The
  // message is checked right after it, with no frame in between.
  third->poolName = "Pools";
  clash->AddComponent(std::move(third));
  EXPECT_TRUE(log.Contains("a pool called 'Pools' exists already"));
  EXPECT_EQ(PoolRegistry::Get().Find("Pools"), first);
}

}  // namespace
