// The traffic level's roads: when the level loads a random road piece goes to each point, in
// crossing order, scaled to the road's size, each road's cars 2 units per second faster than
// the road's before it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mechanics/CrossyCarSpawnerScript.h"
#include "mechanics/SpawnRoads.h"
#include "mechanics/VelocityChangers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

// Four points 20 m apart along z, the game's two road pieces to choose from.
const char* kLevel = R"({ "objects": [
  { "name": "Points", "children": [
      { "name": "P1", "position": [0, 0, 10] }, { "name": "P2", "position": [0, 0, 30] },
      { "name": "P3", "position": [5, 0, 50], "rotation": [0, 30, 0] },
      { "name": "P4", "position": [0, 1, 70] } ] },
  { "name": "Roads", "components": [{ "type": "SpawnRoads",
      "roads": [{ "prefab": "RoadPiece_Avenue" }, { "prefab": "RoadPiece_OneWay" }],
      "points": ["/Points/P1", "/Points/P2", "/Points/P3", "/Points/P4"] }] } ] })";

}  // namespace

TEST(SpawnRoads, FourPointsGetFourRoadsWithCarSpeedsEightTenTwelveAndFourteen) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  const SpawnRoads* layout = engine::FindObjectOfType<SpawnRoads>();
  ASSERT_NE(layout, nullptr);
  const auto& roads = layout->laidRoads();
  ASSERT_EQ(roads.size(), 4u);

  struct Case {
    engine::Vec3 at;
    float speed;
  };
  const Case cases[] = {
      {{0, 0, 10}, 8.0f}, {{0, 0, 30}, 10.0f}, {{5, 0, 50}, 12.0f}, {{0, 1, 70}, 14.0f}};
  for (size_t i = 0; i < roads.size(); ++i) {
    SCOPED_TRACE("road " + std::to_string(i + 1));
    const engine::GameObject* road = roads[i].get();
    ASSERT_NE(road, nullptr);
    const engine::Transform* t = road->transform();
    EXPECT_NEAR(glm::length(t->position() - cases[i].at), 0.0f, 1e-4f) << "at its point";
    EXPECT_NEAR(glm::length(engine::EulerFromQuat(t->rotation())), 0.0f, 1e-3f)
        << "straight across, whatever the point's rotation";
    EXPECT_NEAR(t->localScale().x, 82.1046f, 1e-4f);
    EXPECT_NEAR(t->localScale().y, 2.950749f, 1e-5f);
    EXPECT_NEAR(t->localScale().z, 11.803f, 1e-4f);
    const VelocityChangers* lanes = road->GetComponent<VelocityChangers>();
    ASSERT_NE(lanes, nullptr);
    ASSERT_TRUE(lanes->velocityScript1 && lanes->velocityScript2) << "both lanes, in the copy";
    EXPECT_NE(lanes->velocityScript1.get(), lanes->velocityScript2.get());
    EXPECT_FLOAT_EQ(lanes->velocityScript1->speed, cases[i].speed);
    EXPECT_FLOAT_EQ(lanes->velocityScript2->speed, cases[i].speed);
    // The lanes start at the road's two ends, 82 m apart.
    EXPECT_NEAR(std::abs(lanes->velocityScript1->transform()->position().x - cases[i].at.x), 41.05f,
                0.01f);
  }
  EXPECT_EQ(layout->offset, 8) << "two speed steps per road";
}

TEST(SpawnRoads, ThePieceAtEachPointIsDrawnAtRandomFromTheList) {
  std::set<std::string> seen;
  for (int seed = 1; seed <= 6; ++seed) {
    engine::Random::InitState(seed);
    testing_support::GameWorld game;
    game.LoadText("Level", kLevel);
    for (const auto& road : engine::FindObjectOfType<SpawnRoads>()->laidRoads())
      seen.insert(road->name());
  }
  EXPECT_EQ(seen.size(), 2u) << "both pieces come up over a few layouts";
}
