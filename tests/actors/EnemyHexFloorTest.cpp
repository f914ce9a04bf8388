// Bots on a vanishing floor (the HexFloor move type), on real physics and a real navmesh: two
// floor layers of square tiles, 4 m apart, stand in for the hexagon floor; each layer hands out
// random places over its tiles that are still there, as the hexagon floor's layers do.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Enemy.h"
#include "actors/IHexLayer.h"
#include "actors/IHexTile.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

class TestTile;

/// A floor layer: its tiles are its children; walkable places lie over the tiles still active,
/// within 1 m of a tile's centre, at its height.
class TestLayer : public engine::Component, public IHexLayer {
 public:
  std::vector<TestTile*> tiles;
  Vec3 GetWalkablePosition(const Vec3&) override;
};

// Links the ground under a bot to its layer: the bot finds the tile it stands on and asks it for
// the layer that hands out targets.
class TestTile : public engine::Component, public IHexTile {
 public:
  TestLayer* layer = nullptr;
  IHexLayer* walkableLayer() const override { return layer; }
};

Vec3 TestLayer::GetWalkablePosition(const Vec3&) {
  std::vector<TestTile*> standing;
  for (TestTile* t : tiles) {
    if (t->gameObject()->activeInHierarchy()) standing.push_back(t);
  }
  // With no tile left there is nothing to index, so the answer is the origin.
  if (standing.empty()) return Vec3{0.0f};
  const Vec3 p = standing[engine::Random::Range(0, static_cast<int>(standing.size()))]
                     ->transform()
                     ->position();
  Vec3 s = engine::Random::insideUnitSphere();
  // Only the sphere's x and z are used, so the place stays at the tile's height: offset (0.6, 0.7,
  // -0.3) on a tile at (1, 4, 1) gives (1.6, 4, 0.7).
  return {p.x + s.x, p.y, p.z + s.z};
}

class EnemyHexFloorTest : public ::testing::Test {
 protected:
  EnemyHexFloorTest() {
    game.LoadText("Arena", R"({ "objects": [
      { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] } ] })");
    upper = Layer("Upper", 4.0f, 2);
    lower = Layer("Lower", 0.0f, 4);
    // Baking comes last because the navmesh must cover the tiles of both layers.
    world().GetSystem<engine::NavigationWorld>().Bake();
  }
  engine::World& world() { return game.world(); }

  /// A layer of (2n)² tiles 2 m square around the origin, their tops at height top.
  TestLayer* Layer(const char* name, float top, int n) {
    engine::GameObject* o = world().CreateGameObject(name);
    o->AddComponent<engine::NavMeshSurface>();
    auto* layer = o->AddComponent<TestLayer>();
    // Centres lie at 2i + 1, so n = 2 gives -3, -1, 1 and 3 and covers -4 to 4. The lower layer,
    // with n = 4, covers -8 to 8 and catches whatever falls from the upper one.
    for (int i = -n; i < n; ++i) {
      for (int j = -n; j < n; ++j) {
        engine::GameObject* t = world().CreateGameObject("Tile", o->transform());
        t->transform()->set_position({2.0f * i + 1.0f, top, 2.0f * j + 1.0f});
        auto* box = t->AddComponent<engine::BoxCollider>();
        box->set_size({2, 0.5f, 2});
        // Lowering the 0.5 m thick box by half its height puts its top exactly at the tile's own
        // position, so that position can serve as a walkable height.
        box->set_center({0, -0.25f, 0});
        auto* tile = t->AddComponent<TestTile>();
        tile->layer = layer;
        layer->tiles.push_back(tile);
      }
    }
    return layer;
  }
  Enemy* Bot(const Vec3& at) {
    return testing_support::SpawnBot(world(), at, 0, EnemyMoveType::HexFloor);
  }
  static bool OverATileOf(const TestLayer* layer, const Vec3& p) {
    for (const TestTile* t : layer->tiles) {
      const Vec3 c = t->transform()->position();
      // Height is checked apart from the horizontal distance: a target may lie up to 1 m to the
      // side but must sit 0.0125 above the tile, which also tells the two layers apart.
      if (glm::length(Vec3{p.x - c.x, 0, p.z - c.z}) <= 1.0f + 1e-4f &&
          std::abs(p.y - (c.y + 0.0125f)) < 1e-4f) {
        return true;
      }
    }
    return false;
  }
  void RunToStart() {
    ASSERT_TRUE(world().RunUntil([] { return RuleManager::instance->isGameStarted(); }, 200));
  }

  testing_support::GameWorld game;
  TestLayer* upper = nullptr;
  TestLayer* lower = nullptr;
};

}  // namespace

TEST_F(EnemyHexFloorTest, AQuarterSecondAfterItsStartItPicksAPlaceOverATileOfItsLayer) {
  Enemy* bot = Bot({0.5f, 4, 0.5f});
  // The two runs, ending at 0.2 s and 0.3 s, bracket the quarter second after which the first
  // target is picked.
  game.RunSeconds(0.2);
  EXPECT_EQ(bot->targetPoint, Vec3{0.0f}) << "not yet";
  game.RunSeconds(0.1);
  EXPECT_EQ(bot->hexLayer.get(), upper) << "the tile it stands on names its layer";
  EXPECT_TRUE(OverATileOf(upper, bot->targetPoint)) << "within 1 m of a tile, 0.0125 above it";
  EXPECT_FLOAT_EQ(bot->animator()->GetFloat("Speed"), 0.0f) << "waiting for the start";
}

TEST_F(EnemyHexFloorTest, ATargetWithinTwoMetresIsReplacedInTheSameFrameSoItNeverStops) {
  Enemy* bot = Bot({0.5f, 4, 0.5f});
  RunToStart();
  for (int i = 0; i < 20; ++i) {
    // The offset's length is the square root of 1.5² + 1², about 1.8, just inside the 2 m at which
    // a target counts as reached.
    const Vec3 near = bot->transform()->position() + Vec3{1.5f, 0, 1.0f};  // 1.8 m away
    bot->targetPoint = near;
    world().Frame();
    EXPECT_NE(bot->targetPoint, near) << "frame " << i;
    EXPECT_TRUE(OverATileOf(upper, bot->targetPoint));
  }
  EXPECT_FLOAT_EQ(bot->animator()->GetFloat("Speed"), 1.0f);
}

TEST_F(EnemyHexFloorTest, WithTheFloorGoneItFallsAndALandingTakesTheLayerBelow) {
  Enemy* bot = Bot({0.5f, 4, 0.5f});
  RunToStart();
  world().RunFrames(10);
  ASSERT_TRUE(bot->navmesh->enabled());
  // Only the upper tiles go. The lower layer is 4 m down, beyond the 1 m the bot looks for ground,
  // so it must fall instead of staying on its agent.
  for (TestTile* t : upper->tiles)
    t->gameObject()->SetActive(false);
  world().Frame();
  EXPECT_FALSE(bot->navmesh->enabled()) << "nothing within 1 m below: the body falls";
  EXPECT_FALSE(bot->body()->isKinematic());
  ASSERT_TRUE(world().RunUntil([&] { return bot->navmesh->enabled(); }, 120)) << "landed";
  // The lower tiles' tops are at 0 and the upper ones at 4, so a height below 1 shows which floor
  // it landed on.
  EXPECT_LT(bot->transform()->position().y, 1.0f);
  EXPECT_EQ(bot->hexLayer.get(), lower);
  EXPECT_TRUE(OverATileOf(lower, bot->targetPoint)) << "a new place on the lower layer";
  const Vec3 landed = bot->transform()->position();
  game.RunSeconds(0.5);
  // More than 1 m in half a second tells running from merely settling after the landing.
  EXPECT_GT(glm::length(bot->transform()->position() - landed), 1.0f) << "running there";
}

TEST_F(EnemyHexFloorTest, KnockedDownOnATileItGetsUpHalfASecondLater) {
  Enemy* bot = Bot({0.5f, 4, 0.5f});
  RunToStart();
  world().RunFrames(10);
  bot->DeactiveControl();
  // 0.45 s and then 0.55 s bracket the half second after which the bot regains control.
  game.RunSeconds(0.45);
  EXPECT_TRUE(bot->isBlockControl);
  game.RunSeconds(0.1);
  EXPECT_FALSE(bot->isBlockControl);
  EXPECT_TRUE(bot->navmesh->enabled());
}

TEST_F(EnemyHexFloorTest, ABotThatNeverStoodOnATileKeepsItsZeroTarget) {
  engine::GameObject* plain = world().CreateGameObject("Plain");
  // The lower layer ends at x = 8 and this floor spans 27 to 33, so the bot has ground under it
  // but never touches a tile that could name a layer.
  plain->transform()->set_position({30, 0, 0});
  auto* box = plain->AddComponent<engine::BoxCollider>();
  box->set_size({6, 0.5f, 6});
  box->set_center({0, -0.25f, 0});
  Enemy* bot = Bot({30, 0, 0});
  RunToStart();
  // A full second is well past the quarter second at which a bot on a tile has its first target,
  // so the zero is not just an early reading.
  game.RunSeconds(1.0);
  EXPECT_EQ(bot->hexLayer.get(), nullptr);
  EXPECT_EQ(bot->targetPoint, Vec3{0.0f});
}
