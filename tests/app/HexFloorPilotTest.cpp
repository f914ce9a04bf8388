// The hexagon-floor pilot flying the player's contestant on real physics: it leaps from tile to
// tile, wearing the floor away far more slowly than running would, and when its floor runs out
// it comes down on solid tiles of the floor below; left alone, the contestant falls through.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "app/practice/HexFloorPilot.h"
#include "mechanics/TileEvaporateScript.h"
#include "mechanics/hexLayerScript.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

using nlohmann::json;

/// A floor of the tile template: a hexagonal board of the given rings round (0, 0), top at y.
json Floor(const std::string& name, int rings, float top) {
  json tiles = json::array();
  const float column = 1.5f, row = std::sqrt(3.0f);
  for (int q = -rings; q <= rings; ++q) {
    for (int r = std::max(-rings, -q - rings); r <= std::min(rings, -q + rings); ++r) {
      tiles.push_back({{"prefab", "HexFloorTile"},
                       {"name", "Tile " + std::to_string(tiles.size())},
                       {"position", {q * column, -0.25f, (r + q * 0.5f) * row}}});
    }
  }
  return {{"name", name},
          {"position", {0, top, 0}},
          {"components",
           {{{"type", "hexLayerScript"},
             {"starColors", {"#ff5fa2", "#ff9fc6", "#ffe14d"}},
             {"hexMaterial", {{"material", "HexFloor"}}}}}},
          {"children", tiles}};
}

class HexFloorPilotTest : public ::testing::Test {
 protected:
  /// Loads floors under a camera turned off the world's axes, the player's contestant on the
  /// top floor's centre tile, and a level controller that lets it go after one second.
  void Open(json floors, float top, bool piloted) {
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {-12, 18, -12}},
                       {"rotation", {45, 40, 0}},
                       {"components", {{{"type", "Camera"}}}}});
    objects.push_back(
        {{"name", "Floors"}, {"components", {{{"type", "NavMeshSurface"}}}}, {"children", floors}});
    objects.push_back(
        {{"prefab", "PlayerContestant"}, {"name", "Player"}, {"position", {0, top, 0}}});
    objects.push_back(
        {{"name", "Rules"}, {"components", {{{"type", "RuleManager"}, {"delayStartGame", 0}}}}});
    game.LoadText("PilotFloors", json{{"objects", objects}}.dump());
    player = engine::FindObjectOfType<Player>();
    if (piloted) player->gameObject()->AddComponent<app::HexFloorPilot>();
    ASSERT_TRUE(game.world().RunUntil([] { return RuleManager::instance->isGameStarted(); }, 120));
  }
  hexLayerScript* FloorNamed(const std::string& name) {
    return game.world().Find("Floors/" + name)->GetComponent<hexLayerScript>();
  }
  float Height() const { return player->transform()->position().y; }

  testing_support::GameWorld game;
  Player* player = nullptr;
};

}  // namespace

TEST_F(HexFloorPilotTest, LeftStandingTheContestantFallsThroughItsTile) {
  Open(json::array({Floor("Floor", 3, 0.0f)}), 0.0f, false);
  game.RunSeconds(1.5);
  EXPECT_LT(Height(), -1.0f);
}

TEST_F(HexFloorPilotTest, ThePilotLeapsFromTileToTileAndWearsTheFloorAwaySlowly) {
  Open(json::array({Floor("Floor", 3, 0.0f)}), 0.0f, true);
  hexLayerScript* floor = FloorNamed("Floor");
  const size_t tiles = floor->tiles().size();
  float highest = 0.0f;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    game.world().Frame();
    highest = std::max(highest, Height());
    ASSERT_GT(Height(), -0.5f) << "still on the floor after " << frame / 60.0 << " s";
  }
  EXPECT_GT(highest, 1.0f) << "it leaps";
  // Running, the contestant would touch four or five tiles a second.
  EXPECT_LE(tiles - floor->tiles().size(), 24u) << "twelve seconds on about a tile a second";
}

TEST_F(HexFloorPilotTest, WhenItsFloorRunsOutThePilotComesDownOnSolidTilesBelow) {
  // The top floor is the player's tile and its six neighbours: all but one neighbour give way.
  Open(json::array({Floor("Top", 1, 5.0f), Floor("Bottom", 3, 0.0f)}), 5.0f, true);
  hexLayerScript* top = FloorNamed("Top");
  for (int i = 0; i < 6; ++i) {
    game.world()
        .Find("Floors/Top/Tile " + std::to_string(i))
        ->GetComponent<TileEvaporateScript>()
        ->Dispose();
  }
  ASSERT_EQ(top->tiles().size(), 1u);
  ASSERT_TRUE(game.world().RunUntil([&] { return Height() < 4.0f; }, 10 * 60)) << "it comes down";
  for (int frame = 0; frame < 6 * 60; ++frame) {
    game.world().Frame();
    ASSERT_GT(Height(), -0.5f) << "and keeps to the floor below, " << frame / 60.0 << " s on";
  }
}
