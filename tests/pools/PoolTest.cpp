// The catalogue pool and the game's access to the level's spawn pool: pre-made copies handed
// out and returned by hiding, the manager's list of shown copies and its recall, the window of
// CollectPool, content errors naming the key, and PoolUtils over a scene's "Pools" pool.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "pools/Pool.h"
#include "pools/PoolEvent.h"
#include "pools/PoolInfo.h"
#include "pools/PoolManager.h"
#include "pools/PoolUtils.h"
#include "tests/support/TempAssets.h"

using Tavi::Pool;
using Tavi::PoolList;

namespace {

// The prefab carries nothing but a name, so a PoolEvent found on a copy was put there by the pool.
constexpr const char* kEgg = R"({ "root": { "name": "Floating Egg" } })";
constexpr const char* kManagerScene =
    R"({ "objects": [ { "name": "PoolManager", "components": [ { "type": "PoolManager" } ] } ] })";

// Starts each test with a loaded manager and a catalogue of ten eggs and five bullets, both made
// from the same prefab.
class CataloguePool : public ::testing::Test {
 protected:
  // The prefab and the catalogue have to be written before the scene loads, because the manager's
  // scene reads them while it starts. The order of initData decides the indexes in poolList: eggs
  // at 0, bullets at 1.
  void SetUp() override {
    scene.WritePrefab("Egg", kEgg);
    scene.assets().Write("resources/Pool.json", R"({ "initData": [
        { "key": "FloatingEgg", "poolAmount": 10, "source": { "prefab": "Egg" } },
        { "key": "DragonBullet", "poolAmount": 5, "source": { "prefab": "Egg" } } ] })");
    scene.Load("Start", kManagerScene);
    scene.world().RunFrames(2);
  }
  // Returns the pool's own list, not a copy, so a test sees copies added or hidden by later calls.
  std::vector<engine::Ref<engine::GameObject>>& Eggs() { return Pool::instance()->poolList[0]; }
  Tavi::PoolManager& manager() { return *Tavi::PoolManager::instance.get(); }

  testing_support::SceneFixture scene;
};

}  // namespace

// Checks the state before anything is taken: the amounts follow the catalogue, and each egg is
// hidden, carries a PoolEvent and hangs under the manager.
TEST_F(CataloguePool, StartsWithItsCopiesHiddenUnderTheManagerAndNoneRunning) {
  ASSERT_EQ(Pool::instance()->poolList.size(), 2u);
  EXPECT_EQ(Eggs().size(), 10u);
  EXPECT_EQ(Pool::instance()->poolList[1].size(), 5u);
  for (auto& egg : Eggs()) {
    EXPECT_FALSE(egg->activeSelf());
    EXPECT_NE(egg->GetComponent<Tavi::PoolEvent>(), nullptr);
    EXPECT_EQ(egg->transform()->parent(), manager().transform()) << "moved under the manager";
  }
  EXPECT_TRUE(manager().runningPools.empty());
  // The next scene has no objects and no manager of its own, so a reference that still holds shows
  // that the copy outlived the scene it was made in.
  scene.WriteScene("Next", R"({ "objects": [] })");
  scene.LoadExisting("Next");
  EXPECT_TRUE(Eggs().front()) << "the copies survive scene loads";
}

// Ten takes use up the ten hidden copies, since a shown copy is not handed out again. The eleventh
// take finds none free, and the pool makes another instead of failing or reusing one.
TEST_F(CataloguePool, TheEleventhOfTenMakesANewCopyThatTheListKeeps) {
  for (int i = 0; i < 10; ++i)
    Pool::GetPool(PoolList::FloatingEgg, engine::Vec3{0, 0, 0}, engine::Quat{1, 0, 0, 0});
  EXPECT_EQ(manager().runningPools.size(), 10u);
  engine::Transform* eleventh =
      Pool::GetPool(PoolList::FloatingEgg, engine::Vec3{1, 2, 3}, engine::Quat{1, 0, 0, 0});
  ASSERT_EQ(Eggs().size(), 11u);
  // The new copy is appended, so the ten made beforehand keep indexes 0 to 9.
  EXPECT_EQ(Eggs()[10].get(), eleventh->gameObject());
  EXPECT_TRUE(eleventh->gameObject()->activeSelf());
  EXPECT_EQ(eleventh->GetComponent<Tavi::PoolEvent>(), nullptr) << "made on demand, unlisted";
  EXPECT_FLOAT_EQ(eleventh->position().y, 2.0f);
}

// A copy counts as taken only while it is shown. With the flag off nothing marks it, so the second
// call finds the same first copy; a caller must show it before asking for another.
TEST_F(CataloguePool, TakingWithTheActiveFlagOffLeavesTheCopyHiddenAndFree) {
  auto* first = Pool::GetPool<engine::Transform>(PoolList::FloatingEgg, false);
  auto* second = Pool::GetPool<engine::Transform>(PoolList::FloatingEgg, false);
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->gameObject(), Eggs()[0].get());
}

// Traces a window of 3 over five copies. Position 0 is hidden; position 1 is hidden already but
// still uses up a place; position 2 is spared and widens the window by one; position 3 is hidden;
// position 4 lies outside and stays shown. If hidden copies widened the window too, position 4
// would be hidden as well.
TEST_F(CataloguePool, CollectPoolsWindowGrowsPastASparedCopyButNotPastAHiddenOne) {
  for (int i = 0; i < 5; ++i)
    Pool::GetPool<engine::Transform>(PoolList::FloatingEgg, true);
  Eggs()[1]->SetActive(false);  // [shown, hidden, shown, shown, shown]
  Eggs()[2]->set_name("Keep");  // ... the third spared
  // The predicate returns true for a copy that must be left shown.
  Pool::CollectPool<engine::Transform>(PoolList::FloatingEgg, 3, [](engine::Transform* t) {
    return t->gameObject()->name() == "Keep";
  });
  const bool shown[] = {false, false, true, false, true};
  for (int p = 0; p < 5; ++p)
    EXPECT_EQ(Eggs()[p]->activeSelf(), shown[p]) << "position " << p;
}

TEST_F(CataloguePool, StopAllAndDisableAllHideEveryShownCopy) {
  for (int i = 0; i < 3; ++i)
    Pool::GetPool<engine::Transform>(PoolList::FloatingEgg, true);
  manager().StopAll();
  EXPECT_TRUE(manager().runningPools.empty());
  for (auto& egg : Eggs())
    EXPECT_FALSE(egg->activeSelf());

  // StopAll has just emptied the list, so this fresh bullet gives DisableAll something of its own
  // to hide, and in another kind's list.
  Pool::GetPool<engine::Transform>(PoolList::DragonBullet, true);
  Pool::DisableAll();
  EXPECT_FALSE(Pool::instance()->poolList[1][0]->activeSelf());
}

// DameNumber is a valid PoolList value, but the fixture's catalogue has no entry for it, so the
// mistake can only show when the copy is asked for.
TEST_F(CataloguePool, AKindMissingFromTheCatalogueIsAContentErrorNamingItsKey) {
  try {
    Pool::GetPool<engine::Transform>(PoolList::DameNumber, true);
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    // The quotes are part of the search, so the message must name the whole key and not merely a
    // longer word containing it.
    EXPECT_NE(std::string(e.what()).find("'DameNumber'"), std::string::npos) << e.what();
  }
}

// Unlike a missing kind, a duplicate is found while the scene loads, before any copy is asked for.
// The path counts from zero, so /initData/1/key points at the second entry, the one that repeats
// the key.
TEST(CataloguePoolContent, ADuplicateKeyIsAContentErrorNamingIt) {
  testing_support::SceneFixture scene;
  scene.WritePrefab("Egg", kEgg);
  scene.assets().Write("resources/Pool.json", R"({ "initData": [
      { "key": "FloatingEgg", "poolAmount": 1, "source": { "prefab": "Egg" } },
      { "key": "FloatingEgg", "poolAmount": 1, "source": { "prefab": "Egg" } } ] })");
  try {
    scene.Load("Start", kManagerScene);
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("/initData/1/key"), std::string::npos) << what;
    EXPECT_NE(what.find("'FloatingEgg'"), std::string::npos) << what;
  }
}

// A key drops spaces and symbols, loses a possessive 's entirely and gets an underscore in front
// of a leading digit. A name made of symbols alone gives an empty key.
TEST(CataloguePoolContent, KeysAndTitlesFromNames) {
  struct Case {
    const char* name;
    const char* key;
  } cases[] = {{"Floating Egg", "FloatingEgg"},
               {"Dragon's Impact", "DragonImpact"},
               {"2 Coins", "_2Coins"},
               {"(*&^%)", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(Pool::GetKey(c.name), c.key) << c.name;
  // Title goes the other way, putting a space before an inner capital; an empty key gives an empty
  // title.
  Tavi::PoolInfo info;
  EXPECT_EQ(info.Title(), "");
  info.key = "DameNumber";
  EXPECT_EQ(info.Title(), "Dame Number");
}

// ---- PoolUtils over the scene's "Pools" --------------------------------------------------

namespace {

// The pool sets no poolName and is found as "Pools", the name of its object. Elsewhere only serves
// as a foreign parent for the spawned ball.
constexpr const char* kPoolsScene = R"({ "objects": [
  { "name": "Pools", "components": [ { "type": "SpawnPool",
      "templatePools": [ { "source": { "prefab": "Ball" }, "preloadAmount": 2 } ] } ] },
  { "name": "Elsewhere" } ] })";

}  // namespace

TEST(PoolUtils, SpawnsAndReturnsThroughTheScenesPoolsPool) {
  testing_support::SceneFixture scene;
  scene.WritePrefab("Ball", R"({ "root": { "name": "Ball" } })");
  scene.Load("Level", kPoolsScene);
  ASSERT_TRUE(Tavi::PoolUtils::isPoolAvailable());
  engine::SpawnPool& pool = *engine::PoolRegistry::Get().Find("Pools");

  engine::Transform* ball =
      Tavi::PoolUtils::Spawn("Ball", engine::Vec3{0, 5, 0}, engine::Quat{1, 0, 0, 0});
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  // Moving the ball away first makes the return visible: otherwise it might have been under the
  // pool all along.
  ball->SetParent(scene.world().Find("Elsewhere")->transform(), true);
  Tavi::PoolUtils::Despawn(ball, true);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
  EXPECT_EQ(ball->parent(), pool.transform()) << "reset under the pool";

  // A hidden copy is left alone, its parent too.
  ball->SetParent(scene.world().Find("Elsewhere")->transform(), true);
  // The ball is hidden by now, so this call must do nothing. Had it reset the parent again, the
  // ball would be back under the pool.
  Tavi::PoolUtils::Despawn(ball, true);
  EXPECT_EQ(ball->parent()->gameObject()->name(), "Elsewhere");

  engine::Transform* later =
      Tavi::PoolUtils::Spawn("Ball", engine::Vec3{0, 0, 0}, engine::Quat{1, 0, 0, 0});
  // A float here selects the delayed return, where the bool above asked for an immediate one with
  // the parent reset.
  Tavi::PoolUtils::Despawn(later, 0.5f);
  // Frames run at 60 a second: 20 frames are 0.33 s, short of the delay, and 40 are 0.67 s, past
  // it.
  scene.world().RunFrames(20);
  EXPECT_TRUE(later->gameObject()->activeSelf()) << "a third of a second in";
  scene.world().RunFrames(20);
  EXPECT_FALSE(later->gameObject()->activeSelf()) << "back after half a second";
  EXPECT_EQ(pool.InstanceCount("Ball"), 2) << "no copy made beyond the preloaded two";
}

// A template handed over while there is no "Pools" pool is kept and added once one appears. The
// first scene does have a pool, but under the name Holder, which does not count as available.
TEST(PoolUtils, AddToPoolSafeWaitsForThePoolsPool) {
  testing_support::SceneFixture scene;
  scene.WritePrefab("Ball", R"({ "root": { "name": "Ball" } })");
  scene.WritePrefab("Crate", R"({ "root": { "name": "Crate" } })");
  scene.Load("Empty", R"({ "objects": [ { "name": "Holder", "components": [ { "type": "SpawnPool",
      "poolName": "Holder", "templatePools": [ { "source": { "prefab": "Crate" } } ] } ] } ] })");
  EXPECT_FALSE(Tavi::PoolUtils::isPoolAvailable());
  engine::SpawnPool& holder = *engine::PoolRegistry::Get().Find("Holder");
  engine::TemplatePool crate;
  // The source is borrowed from the Holder pool's template, which refers to the Crate prefab.
  crate.source = holder.templatePools[0].source;
  crate.preloadAmount = 3;
  Tavi::PoolUtils::AddToPoolSafe(crate);

  // This scene's pool lists only Ball, so a Crate template in it can only come from the waiting
  // request.
  scene.Load("Level", kPoolsScene);
  engine::SpawnPool* pools = engine::PoolRegistry::Get().Find("Pools");
  ASSERT_NE(pools, nullptr);
  EXPECT_TRUE(pools->HasTemplate("Crate")) << "added when the pool came";
}
