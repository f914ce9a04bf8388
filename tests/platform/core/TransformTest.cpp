// Transform hierarchy: world and local poses, re-parenting with and without keeping the world
// pose, look rotations and euler angles.
#include <gtest/gtest.h>

#include "platform/core/World.h"

using engine::QuatFromEuler;
using engine::Transform;
using engine::Vec3;

namespace {

// Compares each axis within 1e-4, since rotations leave small float errors that an exact
// comparison would reject.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The order of the members matters: the world creates both objects, and the child needs the parent
// pointer to be set already.
class Transforms : public ::testing::Test {
 protected:
  engine::World world;
  Transform* parent = world.CreateGameObject("Parent")->transform();
  Transform* child = world.CreateGameObject("Child", parent)->transform();
};

}  // namespace

// The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
// moved by (10, 0, 0) to x = 12. Setting the world position runs this backwards: (10, 4, 0) less
// the parent's position is (0, 4, 0), and halving it gives (0, 2, 0).
TEST_F(Transforms, ChildWorldPoseFollowsTheParent) {
  parent->set_position({10, 0, 0});
  parent->set_rotation(QuatFromEuler({0, 90, 0}));
  parent->set_localScale({2, 2, 2});
  child->set_localPosition({0, 0, 1});
  ExpectNear(child->position(), {12, 0, 0}, "forward of a parent turned right is +x");
  ExpectNear(child->forward(), {1, 0, 0}, "child forward");
  child->set_position({10, 4, 0});
  ExpectNear(child->localPosition(), {0, 2, 0}, "local from world through scale");
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
  Transform* other = world.CreateGameObject("Other")->transform();
  other->set_position({0, 5, 0});
  child->set_localPosition({1, 0, 0});
  // Keeping the world pose means a new local one: (1, 0, 0) less (0, 5, 0) is (1, -5, 0). The
  // later move with false keeps those local numbers instead, and as parent sits at the origin they
  // are the world position too.
  child->SetParent(other, true);
  ExpectNear(child->position(), {1, 0, 0}, "world pose kept");
  ExpectNear(child->localPosition(), {1, -5, 0}, "local recomputed");
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {1, -5, 0}, "local pose kept");
  child->DetachFromParent();
  EXPECT_EQ(child->parent(), nullptr);
  ExpectNear(child->position(), {1, -5, 0}, "detached at the same place");
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
  Transform* hidden = world.CreateGameObject("Hidden")->transform();
  hidden->gameObject()->SetActive(false);
  child->SetParent(hidden);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // The child's own flag is untouched; only the state it takes from its ancestors changes.
  EXPECT_TRUE(child->gameObject()->activeSelf());
}

// The child already hangs below parent, so accepting this would close a loop. The refused call
// leaves parent a root.
TEST_F(Transforms, ACycleIsRefused) {
  parent->SetParent(child);
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(Transforms, LookRotationAndEulerAngles) {
  ExpectNear(engine::LookRotation({1, 0, 0}) * engine::kForward, {1, 0, 0}, "look right");
  ExpectNear(engine::LookRotation({0, 0, -1}) * engine::kUp, {0, 1, 0}, "up stays up");
  ExpectNear(engine::LookRotation({0, -1, 0}) * engine::kForward, {0, -1, 0}, "straight down");
  const Vec3 angles[] = {{0, 0, 0}, {30, 45, 10}, {0, 270, 0}, {80, 10, 350}, {10, 180, 20}};
  // The round trip is compared as rotations, not as angles, because different angle triples can
  // describe one rotation. The absolute value is needed since q and -q are the same rotation.
  for (const Vec3& e : angles) {
    const engine::Quat q = QuatFromEuler(e);
    const engine::Quat back = QuatFromEuler(engine::EulerFromQuat(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
  }
  parent->set_position({0, 0, 0});
  parent->LookAt({0, 0, -5});
  ExpectNear(parent->forward(), {0, 0, -1}, "LookAt");
}

// A path starts at the children of the transform it is asked of, and ".." steps up to the parent.
// World::Find starts with the name of a root object.
TEST_F(Transforms, FindWalksPathsOfNames) {
  world.CreateGameObject("Grand", child);
  EXPECT_EQ(parent->Find("Child/Grand")->gameObject()->name(), "Grand");
  EXPECT_EQ(child->Find("../Child"), child);
  EXPECT_EQ(parent->Find("Nope"), nullptr);
  EXPECT_EQ(world.Find("Parent/Child/Grand")->name(), "Grand");
}
