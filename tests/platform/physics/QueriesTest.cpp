// Ray casts and sphere overlaps on real Bullet, as the contestants use them: downward casts
// from inside their own capsule, and unfiltered overlaps that see triggers.
#include <algorithm>

#include "tests/platform/physics/PhysicsFixture.h"

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vec3;

namespace physics_test {
namespace {

class QueriesTest : public PhysicsFixture {
 protected:
  // Looks up the object's collider through the base type, so boxes, capsules and meshes all match,
  // and compares pointers rather than shapes.
  static bool Has(const std::vector<Collider*>& list, GameObject* o) {
    return std::find(list.begin(), list.end(), o->GetComponent<Collider>()) != list.end();
  }
};

struct RayCase {
  const char* name;
  float maxDistance;
  bool hits;
};

TEST_F(QueriesTest, ARayCastStopsAtItsDistance) {
  // A wall whose near face is 4 m down the ray.
  GameObject* wall = StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
  const RayCase cases[] = {
      {"short of the wall", 3.9f, false},
      {"just reaching it", 4.1f, true},
      {"unbounded", Physics::kInfinity, true},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The direction has length 2 on purpose: distances are in metres, not multiples of the
    // direction. From x = 0.5 to the wall's near face at 5 - 0.5 = 4.5 is 4 m, where unscaled
    // multiples would give 2. No step runs first, so the cast itself has to take in the new wall.
    const bool found = Physics::Raycast({0.5f, 0.5f, 0}, {2, 0, 0}, &hit, c.maxDistance);
    ASSERT_EQ(found, c.hits);
    if (!found) continue;
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f) << "facing back at the ray";
    // The wall has no Rigidbody, so the hit carries none and its transform falls back to the
    // collider's own object.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform(), wall->transform());
  }
}

TEST_F(QueriesTest, ADownwardCastFromInsideAContestantFindsTheGroundBelowIt) {
  GameObject* floor = Floor();
  GameObject* actor = Object("Actor", {0, 0, 0});
  GameObject* model = Object("Model", {0, 0, 0}, actor->transform());
  model->AddComponent<engine::CapsuleCollider>()->set_center({0, 1, 0});
  // Kinematic, so the step below leaves the actor at the origin and the distances stay exact.
  actor->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
  Steps(1);

  RaycastHit hit;
  // The ray starts at y = 1, the very centre of the capsule, and the floor's top is 1 m below,
  // inside the 1.5 m limit. A shape that contains the start must not count as a hit.
  ASSERT_TRUE(
      Physics::Raycast(actor->transform()->position() + Vec3(0, 1, 0), {0, -1, 0}, &hit, 1.5f));
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>()) << "not its own capsule";
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);

  // And another contestant's capsule, from above, is hit with its body.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10.0f));
  EXPECT_EQ(hit.collider, model->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, Body(actor));
  // The collider belongs to Model, but the hit's transform is that of the object with the body.
  // The capsule's top is at y = 2, so a ray from y = 5 travels 3 m.
  EXPECT_EQ(hit.transform(), actor->transform());
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

TEST_F(QueriesTest, RaysSeeTriggersUnlessToldNotTo) {
  GameObject* zone = StaticBox("Zone", {0, 3, 0}, {4, 1, 4});
  zone->GetComponent<Collider>()->set_isTrigger(true);
  GameObject* floor = Floor();
  RaycastHit hit;

  // The zone fills y = 2.5 to 3.5, between the ray's start and the floor, so whichever collider is
  // reported shows whether triggers counted.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, zone->GetComponent<Collider>());
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, Physics::kInfinity,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());

  // A cast that names no trigger interaction follows this switch, so the same call that hit the
  // zone above now passes through it.
  Physics::set_queriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
}

TEST_F(QueriesTest, TheSphereOverlapListsEveryColliderItTouchesTriggersIncluded) {
  GameObject* floor = Floor();
  GameObject* trigger = StaticBox("Trigger", {0, 0.5f, 0}, {2, 1, 2});
  trigger->GetComponent<Collider>()->set_isTrigger(true);
  GameObject* crate = DynamicBox("Crate", {0.9f, 0.5f, 0});
  GameObject* far = DynamicBox("Far", {5, 0.5f, 0});
  GameObject* hex = Object("Tile", {-1.2f, 0.25f, 0});
  hex->transform()->set_localScale({1, 0.5f, 1});
  hex->AddComponent<engine::MeshCollider>()->set_mesh("hexagonalPrism");
  // The crate overlaps the trigger from x = 0.4 to 1, but a trigger does not push, so the crate
  // keeps its place for the query.
  Steps(1);

  // The floor's top and the trigger's underside both pass through the sphere's centre at y = 0.
  // Far's nearest face is 4.5 m away, well outside the radius of 0.8.
  const std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 0.8f);
  EXPECT_TRUE(Has(all, floor));
  EXPECT_TRUE(Has(all, trigger));
  EXPECT_TRUE(Has(all, crate)) << "its face is 0.4 from the centre";
  EXPECT_TRUE(Has(all, hex)) << "its corner is 0.7 from the centre";
  EXPECT_FALSE(Has(all, far));
  EXPECT_EQ(all.size(), 4u) << "each collider once";

  const auto solid = Physics::OverlapSphere({0, 0, 0}, 0.8f, QueryTriggerInteraction::Ignore);
  EXPECT_FALSE(Has(solid, trigger));
  EXPECT_EQ(solid.size(), 3u);
  EXPECT_EQ(Physics::OverlapSphere({0, 10, 0}, 0.5f).size(), 0u);
}

TEST_F(QueriesTest, QueriesSeeCollidersAsTheirTransformsStandNow) {
  GameObject* post = StaticBox("Post", {0, 0, 0}, {1, 1, 1});
  // This step puts the post into the simulation at its old place, so a query working from stale
  // positions would still find it there.
  Steps(1);
  post->transform()->set_position({10, 0, 0});
  GameObject* added = StaticBox("Added", {0, 0, 5}, {1, 1, 1});

  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f)) << "the post left this frame";
  EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10.0f));
  EXPECT_TRUE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, 10.0f)) << "created this frame";
  engine::Destroy(added);
  // The cast waits for a step after Destroy, so this test does not settle what a query sees
  // earlier in the same frame.
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, 10.0f));
}

TEST_F(QueriesTest, AQueryLooksAgainOnlyAtTheCollidersThatMovedSinceTheLast) {
  // Lays out 10 rows of 20 tiles, 2 m apart; i % 20 is the column and i / 20 the row. The post at
  // z = -5 stands clear of them.
  for (int i = 0; i < 200; ++i)
    StaticBox("Tile", {static_cast<float>(i % 20) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f},
              {1, 1, 1});
  GameObject* post = StaticBox("Post", {0, 0, -5}, {1, 1, 1});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 5, -5}, {0, -1, 0}, 10.0f));
  // Read after a first cast, so that whatever was still waiting to be looked at is already
  // counted.
  const uint64_t before = physics().collidersLookedAt();
  EXPECT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, 10.0f));
  EXPECT_EQ(physics().collidersLookedAt(), before) << "nothing moved: nothing to look at";

  post->transform()->set_position({-5, 0, -5});
  EXPECT_FALSE(Physics::Raycast({0, 5, -5}, {0, -1, 0}, 10.0f)) << "the post has gone";
  EXPECT_TRUE(Physics::Raycast({-5, 5, -5}, {0, -1, 0}, 10.0f)) << "to where it stands now";
  // Two casts follow the move, yet the count rises by one: the first takes in the post's new place
  // and the second finds nothing changed.
  EXPECT_EQ(physics().collidersLookedAt(), before + 1) << "only the post";

  // A parent's move reaches the colliders below it.
  GameObject* arm = Object("Arm", {0, 0, 20});
  GameObject* fist = StaticBox("Fist", {0, 0, 22}, {1, 1, 1});
  // The fist keeps its world position when it gets a parent, so moving the arm 10 m along x must
  // bring it to (10, 0, 22).
  fist->transform()->SetParent(arm->transform());
  Steps(1);
  arm->transform()->set_position({10, 0, 20});
  EXPECT_TRUE(Physics::Raycast({10, 5, 22}, {0, -1, 0}, 10.0f));
  EXPECT_FALSE(Physics::Raycast({0, 5, 22}, {0, -1, 0}, 10.0f));
}

struct GrowCase {
  const char* what;
  bool hull;     // a mesh collider's hull rather than a box
  bool onABody;  // below a kinematic body rather than static
};

TEST_F(QueriesTest, AGrowingColliderChangesItsShapesScaleWithoutBuildingItAgain) {
  const GrowCase cases[] = {
      {"static box", false, false},
      {"static hull", true, false},
      {"box on a kinematic body", false, true},
      {"hull on a kinematic body", true, true},
  };
  float x = 0.0f;
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All the cases share one world, so each is built 10 m further along x, and the sideways ray
    // starting at x + 5 meets its own glove first.
    x += 10.0f;
    GameObject* arm = Object("Arm", {x, 0, 0});
    if (c.onABody) arm->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    GameObject* glove = Object("Glove", {x, 1, 0}, arm->transform());
    if (c.hull) {
      glove->AddComponent<engine::MeshCollider>()->set_mesh("cube");
    } else {
      glove->AddComponent<engine::BoxCollider>();
    }
    Steps(1);
    // Taken after the first step, so the glove's initial build is already in the count.
    const uint64_t built = physics().shapesBuilt();
    engine::RaycastHit hit;
    float scale = 1.0f;
    for (int step = 1; step <= 5; ++step) {
      scale = 1.0f + 0.25f * static_cast<float>(step);
      // The scale is set on the arm, not the glove, so it has to reach the collider through its
      // parent. It runs from 1.25 to 2.25.
      arm->transform()->set_localScale({scale, scale, scale});
      Steps(1);
      // The glove's centre moves up with the arm's scale, and its half-size grows with it.
      ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, &hit, 20.0f));
      // The centre is at 1 * scale and the half-height is 0.5 * scale. At the last scale of 2.25
      // the top is at 3.375 and the side is 1.125 from x.
      EXPECT_NEAR(hit.point.y, 1.5f * scale, 0.02f) << "the top of the grown glove";
      ASSERT_TRUE(Physics::Raycast({x + 5, scale, 0}, {-1, 0, 0}, &hit, 20.0f));
      EXPECT_NEAR(hit.point.x, x + 0.5f * scale, 0.02f) << "its side";
    }
    // Checked before the crate is created, because the crate brings a collider of its own.
    EXPECT_EQ(physics().shapesBuilt(), built) << "rescaled, never built again";
    // A crate dropped on the grown glove comes to rest flat on its grown top face.
    GameObject* crate = DynamicBox("Crate", {x, 1.5f * scale + 1.0f, 0});
    Steps(120);
    EXPECT_NEAR(crate->transform()->position().y, 1.5f * scale + 0.5f, 0.05f);
    EXPECT_NEAR(crate->transform()->position().x, x, 0.05f);
  }
}

}  // namespace
}  // namespace physics_test
