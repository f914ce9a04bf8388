// The bot spawner and the start grid: bots made from the match record's qualified list with
// the identities of matchesCharacters, the grid GenPath makes, and the shuffle that puts every
// contestant, the player included, on the first places of the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "actors/SpawnZone.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Transform.h"
#include "platform/data/ContentError.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Label.h"
#include "shop/ItemEquipt.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

/// A floor, the player's contestant, a start grid at (0, 0, 10) with the default settings
/// (gridSettings may add fields) and a spawner with the game's bot template.
std::string Level(const std::string& gridSettings = "") {
  return R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "components": [{ "type": "NavMeshSurface" },
        { "type": "BoxCollider", "size": [40, 1, 120], "friction": 1.0 }] },
    { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, -40] },
    { "name": "Grid", "position": [0, 0, 10], "components": [{ "type": "SpawnZone")" +
         gridSettings + R"( }] },
    { "name": "Bots", "components": [{ "type": "EnemyManager", "spawnZone": "/Grid",
        "enemy": { "prefab": "Enemy" } }] } ] })";
}

/// A match of eight bots named Bot0 ... Bot7 wearing hats 0 ... 7, of whom qualified play.
void Match(const std::vector<int>& qualified) {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  match.matchesCharacters.clear();
  for (int i = 0; i < 8; ++i)
    match.matchesCharacters.emplace_back(1, "Bot" + std::to_string(i), i);
  match.qualified = qualified;
}

class EnemyManagerTest : public ::testing::Test {
 protected:
  /// Loads the level with the match given, makes the grid as the authoring tool does and runs
  /// the first frame, in which the spawner spawns. Returns the grid as it was made.
  std::vector<Vec3> Open(const std::vector<int>& qualified, const std::string& grid = "") {
    Match(qualified);
    game.LoadText("Level", Level(grid));
    zone = engine::FindObjectOfType<SpawnZone>();
    zone->GenPath();
    const std::vector<Vec3> made = zone->positions;
    game.world().Frame();
    return made;
  }
  /// The bots in the order the spawner made them.
  static std::vector<Enemy*> Bots() { return engine::FindObjectsOfType<Enemy>(); }
  static Vec3 Feet(const engine::Component* c) { return c->transform()->position(); }

  testing_support::GameWorld game;
  SpawnZone* zone = nullptr;
};

}  // namespace

TEST_F(EnemyManagerTest, QualifiedFiveTwoSevenSpawnsThoseThreeBotsWithTheirIdentities) {
  Open({5, 2, 7});
  const std::vector<Enemy*> bots = Bots();
  ASSERT_EQ(bots.size(), 3u);
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  const int expected[] = {5, 2, 7};
  for (size_t i = 0; i < 3; ++i) {
    Enemy* bot = bots[i];
    const CharacterInfo& info = match.matchesCharacters[static_cast<size_t>(expected[i])];
    SCOPED_TRACE(info.name);
    EXPECT_EQ(bot->qualifiedId, expected[i]);
    EXPECT_EQ(bot->info.name, info.name);
    EXPECT_EQ(bot->playerName->text, info.name);
    ASSERT_NE(bot->loadedCharacter(), nullptr);
    EXPECT_EQ(bot->loadedCharacter()->gameObject()->name(), "Character_Buddy(Clone)") << "model 1";
    const auto hats =
        bot->loadedCharacter()->hatContainer->gameObject()->GetComponentsInChildren<ItemEquipt>();
    EXPECT_EQ(hats.size(), 1u) << "its hat";
    EXPECT_EQ(bot->moveType, EnemyMoveType::Waypoint);
    EXPECT_TRUE(bot->zDepend) << "the spawner's default";
  }
}

TEST_F(EnemyManagerTest, AnEmptyMatchSpawnsNoBotAndThePlayerTakesTheFirstPlace) {
  const std::vector<Vec3> grid = Open({});
  EXPECT_TRUE(Bots().empty());
  const Player* player = engine::FindObjectOfType<Player>();
  EXPECT_NEAR(glm::length(Feet(player) - grid[0]), 0.0f, 0.05f);
  EXPECT_EQ(zone->positions.size(), 31u);
}

TEST_F(EnemyManagerTest, ThreeBotsAndThePlayerTakeExactlyTheFirstFourPlaces) {
  const std::vector<Vec3> grid = Open({0, 1, 2});
  ASSERT_EQ(grid.size(), 32u);
  EXPECT_EQ(zone->positions, std::vector<Vec3>(grid.begin() + 4, grid.end())) << "28 remain";
  std::vector<const engine::Component*> contestants = {engine::FindObjectOfType<Player>()};
  for (Enemy* bot : Bots())
    contestants.push_back(bot);
  std::set<int> taken;
  for (const engine::Component* c : contestants) {
    int slot = -1;
    for (int i = 0; i < 4; ++i) {
      if (glm::length(Feet(c) - grid[static_cast<size_t>(i)]) < 0.05f) slot = i;
    }
    EXPECT_NE(slot, -1) << c->gameObject()->name() << " stands on one of the first four";
    taken.insert(slot);
  }
  EXPECT_EQ(taken.size(), 4u) << "one contestant each";
  for (Enemy* bot : Bots())
    EXPECT_TRUE(bot->navmesh->isOnNavMesh()) << "warped onto the navmesh";
}

TEST_F(EnemyManagerTest, GenPathMakesRowsFromTheLeftEdgeStartingARadiusAhead) {
  struct Case {
    const char* name;
    std::string settings;
    int perRow;
    Vec3 first, stepX, stepZ;
  };
  const Case cases[] = {
      {"the defaults: 16 rows of two", "", 2, {0, 0, 15}, {5, 0, 0}, {0, 0, -5}},
      {"the first level's grid: 4 rows of eight",
       R"(, "radius": 10, "offsetX": [2.5, 0, 0], "offsetZ": [0, 0, -2.5])",
       8,
       {-7.5f, 0, 20},
       {2.5f, 0, 0},
       {0, 0, -2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameWorld fresh;
    fresh.LoadText("Level", Level(c.settings));
    SpawnZone* grid = engine::FindObjectOfType<SpawnZone>();
    grid->positions = {Vec3{99.0f}};
    grid->GenPath();
    ASSERT_EQ(grid->positions.size(), 32u) << "refilled";
    for (int i = 0; i < 32; ++i) {
      const Vec3 expected = c.first + c.stepX * float(i % c.perRow) + c.stepZ * float(i / c.perRow);
      EXPECT_NEAR(glm::length(grid->positions[static_cast<size_t>(i)] - expected), 0.0f, 1e-4f)
          << "place " << i;
    }
  }
}

TEST_F(EnemyManagerTest, TheShuffleIsAStablePermutationThatPutsAnyoneAnywhere) {
  // Equal keys keep the list order.
  struct SameKey {
    uint32_t operator()() { return 42; }
  } same;
  EXPECT_EQ(ShuffledOrder(5, same), (std::vector<size_t>{0, 1, 2, 3, 4}));

  // Every order of four is drawn over enough fresh generators; each draw is a permutation.
  std::set<std::vector<size_t>> orders;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 generator(seed);
    std::vector<size_t> order = ShuffledOrder(4, generator);
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<size_t>{0, 1, 2, 3}));
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 24u);
  // The same generator state gives the same order (a run repeats for its seed).
  std::mt19937 a(7), b(7);
  EXPECT_EQ(ShuffledOrder(32, a), ShuffledOrder(32, b));
}

TEST_F(EnemyManagerTest, AGridWithTooFewPlacesIsALevelError) {
  Match({0, 1, 2});
  game.LoadText("Level", Level());
  zone = engine::FindObjectOfType<SpawnZone>();
  zone->positions = {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{4, 0, 0}};
  try {
    game.world().Frame();
    ADD_FAILURE() << "spawned four contestants on three places";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("scenes/Level.json: /Grid: SpawnZone:"), std::string::npos)
        << e.what();
  }
}

TEST_F(EnemyManagerTest, AQualifiedIdBeyondTheMatchIsALevelError) {
  Match({3, 8});
  game.LoadText("Level", Level());
  engine::FindObjectOfType<SpawnZone>()->GenPath();
  try {
    game.world().Frame();
    ADD_FAILURE() << "spawned a bot the match does not have";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("qualified id 8 names no bot"), std::string::npos)
        << e.what();
  }
}
