// Bodies and colliders authored in scene and prefab JSON: they load with their fields, copies
// join the simulation, and bad values are content errors that name the field.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ContentError.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TempAssets.h"

namespace physics_test {
namespace {

using testing_support::SceneFixture;

// The Rigidbody sits on Contestant while its capsule sits on the child Model, so loading has to
// join a collider to a body one level up. The last object lists no components here: it takes them
// from the Crate prefab and supplies its own position.
constexpr const char* kCourse = R"({
  "description": "A contestant dropped onto a hexagon tile, and a crate template.",
  "objects": [
    { "name": "Tile", "position": [0, 0.5, 0], "scale": [3, 1, 3],
      "components": [{ "type": "MeshCollider", "mesh": "hexagonalPrism", "friction": 0.8 }] },
    { "name": "Contestant", "position": [0, 3, 0],
      "components": [{ "type": "Rigidbody", "mass": 70, "freezeRotationX": true,
                       "freezeRotationZ": true, "sleepThreshold": 0 }],
      "children": [
        { "name": "Model",
          "components": [{ "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4,
                           "height": 1.8 }] }
      ] },
    { "prefab": "Crate", "name": "Crate", "position": [-0.8, 6, 0.3] }
  ]
})";

constexpr const char* kCrate = R"({
  "description": "A small crate.",
  "root": {
    "name": "Crate",
    "components": [{ "type": "BoxCollider", "size": [0.5, 0.5, 0.5] },
                   { "type": "Rigidbody", "mass": 2 }]
  }
})";

TEST(PhysicsSceneTest, AuthoredBodiesAndCollidersSimulate) {
  SceneFixture scene;
  // The scene refers to Crate by name, so the prefab is written before the scene is loaded.
  scene.WritePrefab("Crate", kCrate);
  scene.Load("Course", kCourse);
  engine::World& world = scene.world();
  engine::GameObject* contestant = world.Find("Contestant");
  ASSERT_NE(contestant, nullptr);
  auto* body = contestant->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body->mass(), 70.0f);
  EXPECT_TRUE(body->freezeRotationX());
  auto* capsule = world.Find("Contestant/Model")->GetComponent<engine::CapsuleCollider>();
  EXPECT_EQ(capsule->radius(), 0.4f);
  EXPECT_EQ(capsule->attachedRigidbody(), body);

  // Two seconds at 60 frames a second let the contestant and the scene's crate land and settle.
  world.RunFrames(120);
  // The capsule's bottom is 0.1 above the object's origin; the tile's top is at y = 1.
  EXPECT_NEAR(contestant->transform()->position().y, 0.9f, 0.01f);
  // A body resting this quietly could doze off; the sleepThreshold of 0 in the JSON keeps it
  // awake.
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_NEAR(capsule->bounds().size().y, 1.8f, 1e-4f);

  // A copy of the template is a body of its own.
  const engine::GameObject* crate =
      world.GetSystem<engine::PrefabLibrary>().Template("Crate", "test", "/");
  ASSERT_NE(crate, nullptr);
  // The copy starts at x = 0.8 and the scene's crate at x = -0.8. With half-widths of 0.25 their
  // inner faces are at 0.55 from the middle, clear of the capsule's radius of 0.4.
  engine::GameObject* copy =
      engine::Instantiate(*crate, engine::Vec3(0.8f, 4, -0.3f), engine::Quat(1, 0, 0, 0));
  world.RunFrames(120);
  // The tile's top at 1 plus half the crate's 0.5 gives 1.25.
  EXPECT_NEAR(copy->transform()->position().y, 1.25f, 0.02f) << "resting on the tile";
  EXPECT_NEAR(world.Find("Crate")->transform()->position().y, 1.25f, 0.02f);
}

// The component is JSON text spliced in as the only component of the only object, which is why
// each expected path starts with /objects/0/components/0.
struct BadField {
  const char* component;
  const char* expectedPath;
};

TEST(PhysicsSceneTest, BadValuesAreContentErrorsNamingTheField) {
  const BadField cases[] = {
      {R"({ "type": "MeshCollider", "mesh": "hexagon" })", "/objects/0/components/0/mesh"},
      {R"({ "type": "CapsuleCollider", "direction": 3 })", "/objects/0/components/0/direction"},
      {R"({ "type": "SphereCollider", "radius": -1 })", "/objects/0/components/0/radius"},
      {R"({ "type": "BoxCollider", "size": [1, -1, 1] })", "/objects/0/components/0/size"},
      {R"({ "type": "Rigidbody", "mass": 0 })", "/objects/0/components/0/mass"},
      {R"({ "type": "Rigidbody", "isKinematic": 1 })", "/objects/0/components/0/isKinematic"},
  };
  for (const BadField& c : cases) {
    SCOPED_TRACE(c.component);
    SceneFixture scene;
    const std::string json =
        std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
    try {
      scene.Load("Bad", json);
      // ADD_FAILURE records the failure without leaving the test, so the pair count below and the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      // The file and the path are matched as one string, so the message must give them together,
      // as in "scenes/Bad.json: /objects/0/components/0/mass".
      EXPECT_NE(std::string(e.what()).find(std::string("scenes/Bad.json: ") + c.expectedPath),
                std::string::npos)
          << e.what();
    }
    // A load that throws must leave no contacts behind in the physics world.
    EXPECT_EQ(scene.world().GetSystem<engine::PhysicsWorld>().touchingPairCount(), 0);
  }
}

}  // namespace
}  // namespace physics_test
