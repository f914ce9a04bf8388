// A level scene read from JSON bakes its navmesh when it loads, with the settings asset, and
// the agents and obstacles written in it work from the first frame.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ContentError.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TempAssets.h"

namespace navigation_test {
namespace {

using testing_support::SceneFixture;

// Loads one small level from JSON through a SceneFixture and checks the navmesh, agent and
// obstacle that come out of it, with no Bake call in the tests. Both tests share this level and
// differ in the settings asset they write first. The wall boxes are 9 m wide at x = -5.5 and 5.5,
// so they span -10 to -1 and 1 to 10 and leave a 2 m gap, which the 2 m wide door obstacle fills.
constexpr const char* kLevel = R"({
  "description": "A floor with a wall across it, a blocked door in the gap and a bot.",
  "objects": [
    { "name": "Course", "components": [{ "type": "NavMeshSurface" }],
      "children": [
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [{ "type": "BoxCollider", "size": [20, 1, 20] }] },
        { "name": "WallLeft", "position": [-5.5, 1, 0],
          "components": [{ "type": "BoxCollider", "size": [9, 2, 1] }] },
        { "name": "WallRight", "position": [5.5, 1, 0],
          "components": [{ "type": "BoxCollider", "size": [9, 2, 1] }] }
      ] },
    { "name": "Door", "position": [0, 1, 0],
      "components": [{ "type": "NavMeshObstacle", "shape": 1, "size": [2, 2, 1] }] },
    { "name": "Bot", "position": [0, 0, -5],
      "components": [
        { "type": "CapsuleCollider", "center": [0, 1, 0] },
        { "type": "Rigidbody", "freezeRotationX": true, "freezeRotationZ": true },
        { "type": "NavMeshAgent", "speed": 6, "acceleration": 30, "radius": 0.4 }
      ] }
  ]
})";

TEST(NavigationSceneTest, ALoadedSceneIsBakedWithItsSettingsAndItsObstaclesCut) {
  SceneFixture scene;
  // Thin agents: the 2 m gap between the walls stays open to a 0.3 m radius.
  scene.assets().Write("resources/NavMeshSettings.json",
                       R"({"agentRadius": 0.3, "cellSize": 0.1})");
  // The settings asset has to be written before this call, because loading is what bakes the
  // navmesh.
  scene.Load("Level", kLevel);
  engine::World& world = scene.world();
  auto& navigation = world.GetSystem<engine::NavigationWorld>();
  ASSERT_TRUE(navigation.hasNavMesh());
  EXPECT_EQ(navigation.settings().agentRadius, 0.3f);

  auto* bot = world.Find("Bot")->GetComponent<engine::NavMeshAgent>();
  EXPECT_TRUE(bot->isOnNavMesh());
  // The agent keeps the radius from its own JSON entry; the 0.3 of the settings shapes the baked
  // mesh alone.
  EXPECT_EQ(bot->radius(), 0.4f);
  EXPECT_FALSE(navigation.CalculatePath({0, 0, -5}, {0, 0, 5}, nullptr)) << "the door is shut";
  // The bot asks for the far side in each frame for 120 frames. An accepted destination is not
  // enough to count, since an unreachable one can be accepted too, so the condition also needs z
  // above 0, which is past the door's middle.
  EXPECT_FALSE(world.RunUntil(
      [&] {
        return bot->SetDestination({0, 0, 5}) && bot->transform()->position().z > 0;
      },
      120));

  world.Find("Door")->SetActive(false);
  // The hole is mended during a frame, not inside SetActive, so the path is asked for after one.
  world.Frame();
  EXPECT_TRUE(navigation.CalculatePath({0, 0, -5}, {0, 0, 5}, nullptr)) << "open";
  // No new SetDestination is given here: the bot still holds the one from the loop above and must
  // go on by itself once the door is open.
  EXPECT_TRUE(world.RunUntil([&] { return bot->transform()->position().z > 4.5f; }, 240));
  EXPECT_TRUE(world.Find("Bot")->GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST(NavigationSceneTest, BadSettingsAreAContentError) {
  SceneFixture scene;
  scene.assets().Write("resources/NavMeshSettings.json", R"({"agentSlope": 95})");
  try {
    scene.Load("Level", kLevel);
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    // The message has to name both the asset and the JSON path of the bad key, so that whoever
    // edits the settings can find it.
    EXPECT_NE(std::string(e.what()).find("resources/NavMeshSettings.json: /agentSlope"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace navigation_test
