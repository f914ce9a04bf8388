// Rigid bodies on real Bullet: resting heights, the four force modes, explosions, kinematic
// bodies driven by their transforms, transforms moved by code, and the switches.
#include <cmath>

#include "tests/platform/physics/PhysicsFixture.h"

using engine::CapsuleCollider;
using engine::ForceMode;
using engine::GameObject;
using engine::Quat;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsFixture {};

// One capsule placement and one kind of ground, with the height at which the body's object should
// settle.
struct RestCase {
  const char* name;
  Vec3 capsuleCenter;  // where the capsule sits on the body's object
  bool onHexTile;      // a hexagonal tile with its top at y = 1 instead of the floor
  float restingY;      // expected height of the body's object
};

TEST_F(RigidbodyTest, ACapsuleWithFrozenTiltComesToRestAtTheRightHeight) {
  // The capsule's half-height is 1, so restingY is the ground's top plus 1 minus the centre's y: 0
  // + 1 - 0 = 1, 0 + 1 - 1 = 0 and 1 + 1 - 0 = 2.
  const RestCase cases[] = {
      {"centred capsule on the floor", {0, 0, 0}, false, 1.0f},
      {"capsule above its feet on the floor", {0, 1, 0}, false, 0.0f},
      {"centred capsule on a hex tile", {0, 0, 0}, true, 2.0f},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A world of its own for each case keeps the ground and contestant of one case out of the
    // next.
    engine::World fresh;
    GameObject* ground = fresh.CreateGameObject("Ground");
    if (c.onHexTile) {
      ground->transform()->set_position({0, 0.5f, 0});
      ground->transform()->set_localScale({3, 1, 3});
      ground->AddComponent<engine::MeshCollider>()->set_mesh("hexagonalPrism");
    } else {
      ground->transform()->set_position({0, -0.5f, 0});
      ground->AddComponent<engine::BoxCollider>()->set_size({20, 1, 20});
    }
    GameObject* contestant = fresh.CreateGameObject("Contestant");
    // Subtracting the centre starts the capsule itself at y = 3 in each case, so the drop does not
    // depend on where it sits on the object.
    contestant->transform()->set_position(Vec3(0, 3, 0) - c.capsuleCenter);
    contestant->AddComponent<CapsuleCollider>()->set_center(c.capsuleCenter);
    auto* body = contestant->AddComponent<Rigidbody>();
    // Tilt about x and z is locked, while turning about the upright y axis stays free.
    body->set_freezeRotation(true, false, true);
    fresh.Frame();
    // A shove off the centre of mass would tip a free capsule over.
    body->AddForceAtPosition({60, 0, 0}, contestant->transform()->position() + Vec3(0, 2, 0));
    fresh.RunFrames(180);

    EXPECT_NEAR(contestant->transform()->position().y, c.restingY, 0.01f);
    // A dot product above 0.9999 allows a tilt of less than about 0.8 degrees. Position along x is
    // not checked, since the shove may slide the body.
    EXPECT_GT(glm::dot(contestant->transform()->up(), engine::kUp), 0.9999f) << "still upright";
  }
}

// One push or twist in one mode. The body starts at rest, so the expected change is also its final
// speed or spin.
struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  float expected;  // change of speed (m/s) or of spin (rad/s) after one step
};

TEST_F(RigidbodyTest, EachForceModeChangesTheVelocityByTheRightAmount) {
  // 2 kg, a sphere of radius 0.5 (moment of inertia 2/5 m r² = 0.2 kg m²), one 1/60 s step,
  // a push of 10 along x or a twist of 1 about y.
  const float step = 1.0f / 60.0f;
  // Force and Acceleration are spread over the step, so they carry the factor 1/60; Impulse and
  // VelocityChange act whole. Force and Impulse are divided by the mass or the moment of inertia,
  // the other two are not. A force of 10 on 2 kg gives 10 / 2 / 60 = 0.083 m/s, and an impulse
  // gives 5 m/s.
  const ForceCase cases[] = {
      {"force", ForceMode::Force, false, 10.0f / 2.0f * step},
      {"acceleration", ForceMode::Acceleration, false, 10.0f * step},
      {"impulse", ForceMode::Impulse, false, 10.0f / 2.0f},
      {"velocity change", ForceMode::VelocityChange, false, 10.0f},
      {"torque force", ForceMode::Force, true, 1.0f / 0.2f * step},
      {"torque acceleration", ForceMode::Acceleration, true, 1.0f * step},
      {"torque impulse", ForceMode::Impulse, true, 1.0f / 0.2f},
      {"torque velocity change", ForceMode::VelocityChange, true, 1.0f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World fresh;
    GameObject* ball = fresh.CreateGameObject("Ball");
    ball->AddComponent<SphereCollider>();
    auto* body = ball->AddComponent<Rigidbody>();
    body->set_mass(2.0f);
    body->set_useGravity(false);
    // Angular drag would take a little off the spin within the measured step, so it is turned off,
    // like gravity above.
    body->set_angularDrag(0.0f);
    fresh.Frame();
    ASSERT_EQ(body->velocity(), Vec3(0.0f));

    if (c.torque) {
      body->AddTorque({0, 1, 0}, c.mode);
    } else {
      body->AddForce({10, 0, 0}, c.mode);
    }
    // Forces are held until the next step, so reading the velocity straight after the call still
    // gives the old value.
    EXPECT_EQ(body->velocity(), Vec3(0.0f)) << "nothing happens before the step";
    fresh.Frame();

    if (c.torque) {
      EXPECT_NEAR(body->angularVelocity().y, c.expected, 1e-4f);
      // A pure twist must not move the ball, and a push through its centre must not spin it.
      EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-6f);
    } else {
      EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
      EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-6f);
    }
  }
}

TEST_F(RigidbodyTest, AnExplosionPushesAwayWithLinearFalloffAndNotBeyondItsRadius) {
  // Without gravity the only velocity the boxes can gain comes from the blast, so exact directions
  // can be checked.
  physics().set_gravity({0, 0, 0});
  // Unit boxes whose nearest faces are 1.5, 3.5 and 5.5 from the centre of a blast of radius 5.
  GameObject* near = DynamicBox("Near", {2, 0, 0});
  GameObject* far = DynamicBox("Far", {0, 0, -4});
  GameObject* outside = DynamicBox("Outside", {6, 0, 0});
  Steps(1);

  for (GameObject* box : {near, far, outside}) {
    Body(box)->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
  }
  Steps(1);

  // Distance is measured to the nearest face, not the centre: 1.5 of 5 leaves 70% of 10, or 7 m/s
  // for a 1 kg box. The far box keeps 30%, or 3 m/s, towards -z.
  EXPECT_NEAR(Body(near)->velocity().x, 10.0f * (1.0f - 1.5f / 5.0f), 1e-3f);
  EXPECT_NEAR(Body(far)->velocity().z, -10.0f * (1.0f - 3.5f / 5.0f), 1e-3f);
  EXPECT_NEAR(glm::length(Body(near)->velocity()), std::abs(Body(near)->velocity().x), 1e-4f)
      << "straight away from the centre";
  // Its nearest face is 5.5 away, beyond the radius of 5, so the velocity stays exactly zero.
  EXPECT_EQ(Body(outside)->velocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
  Floor();
  GameObject* crate = DynamicBox("Crate", {2, 0.5f, 0});
  GameObject* bulldozer = StaticBox("Bulldozer", {0, 0.5f, 0}, {1, 1, 1});
  // Keeps the crate from tipping when pushed, so the centre distances measured below stay
  // meaningful.
  Body(crate)->set_freezeRotation(true);
  bulldozer->AddComponent<Rigidbody>()->set_isKinematic(true);
  Steps(10);
  const float crateStart = crate->transform()->position().x;

  for (int i = 0; i < 90; ++i) {
    // Moves 0.05 m a step. The front face starts 1 m short of the crate, and after 90 steps it has
    // travelled 4.5 m to x = 5, so a crate pushed ahead ends near x = 5.5.
    bulldozer->transform()->Translate({3.0f / 60.0f, 0, 0});
    Steps(1);
  }

  const float bulldozerX = bulldozer->transform()->position().x;
  EXPECT_NEAR(bulldozerX, 4.5f, 1e-3f) << "physics never moves a kinematic body";
  EXPECT_GT(crate->transform()->position().x, crateStart + 2.0f);
  // Unit boxes that just touch are 1 m apart between centres; 0.9 allows a slight overlap.
  EXPECT_GT(crate->transform()->position().x - bulldozerX, 0.9f) << "pushed ahead, not run over";
}

TEST_F(RigidbodyTest, ABodyUnderAMovingParentRidesAlong) {
  // A turntable moved by code, a contestant standing on it and then made its child.
  GameObject* platform = StaticBox("Platform", {0, -0.25f, 0}, {6, 0.5f, 6});
  platform->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* rider = Object("Rider", {1, 1.5f, 0});
  rider->AddComponent<CapsuleCollider>();
  rider->AddComponent<Rigidbody>()->set_freezeRotation(true);
  Steps(60);
  ASSERT_NEAR(rider->transform()->position().y, 1.0f, 0.01f) << "standing on the platform";

  // Local position is read only after the new parent is set, since it then means the rider's place
  // on the platform.
  rider->transform()->SetParent(platform->transform(), true);
  const Vec3 onPlatform = rider->transform()->localPosition();
  // Over 120 steps the platform travels 4 m and turns 90 degrees, so the rider has to follow both
  // the shift and the turn.
  for (int i = 0; i < 120; ++i) {
    platform->transform()->Translate({2.0f / 60.0f, 0, 0});
    platform->transform()->Rotate({0, 45.0f / 60.0f, 0});
    Steps(1);
  }

  // Reaching x = 4 while turning means Translate moves along the world's x axis, not the
  // platform's turned one.
  EXPECT_NEAR(platform->transform()->position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(glm::length(rider->transform()->localPosition() - onPlatform), 0.0f, 0.02f)
      << "kept its place on the platform";
  EXPECT_NEAR(glm::length(rider->transform()->position() -
                          platform->transform()->TransformPoint(onPlatform)),
              0.0f, 0.02f);

  // Once detached, the rider must stay within 0.1 m of this spot while the platform moves on by 1
  // m.
  rider->transform()->DetachFromParent();
  const Vec3 leftAt = rider->transform()->position();
  for (int i = 0; i < 30; ++i) {
    platform->transform()->Translate({2.0f / 60.0f, 0, 0});
    Steps(1);
  }
  EXPECT_LT(std::abs(rider->transform()->position().x - leftAt.x), 0.1f) << "stops following";
}

TEST_F(RigidbodyTest, SettingThePositionRespawnsTheBodyThere) {
  Floor();
  GameObject* faller = DynamicBox("Faller", {0, 10, 0});
  Steps(30);
  const Vec3 fallingVelocity = Body(faller)->velocity();
  // Makes sure the body is really falling, so that clearing its velocity below matters.
  ASSERT_LT(fallingVelocity.y, -3.0f);

  faller->transform()->set_position({5, 4, -2});
  // Setting the position does not stand in for clearing the velocity. At 3 m/s or more, one step
  // would drop the body at least 0.05 m, past the 0.01 tolerance below.
  Body(faller)->set_velocity({0, 0, 0});
  Steps(1);

  const Vec3 p = faller->transform()->position();
  EXPECT_NEAR(p.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.z, -2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 4.0f, 0.01f) << "one step of falling from the respawn point";
  // The body and the transform must agree after the step, not just the transform.
  EXPECT_NEAR(Body(faller)->position().y, p.y, 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyHoldsStillAndFallsAgainWithTheVelocityGivenWhenReleased) {
  GameObject* box = DynamicBox("Box", {0, 10, 0});
  Steps(10);
  Body(box)->set_isKinematic(true);
  // The switch to kinematic is followed by a step before the height is recorded, so the comparison
  // starts from a body already held.
  Steps(1);
  const float heldAt = box->transform()->position().y;
  Steps(30);
  EXPECT_EQ(box->transform()->position().y, heldAt);
  EXPECT_EQ(Body(box)->velocity(), Vec3(0.0f));

  Body(box)->AddForce({0, 1000, 0}, ForceMode::Impulse);  // lost: still kinematic at the step
  Steps(1);
  Body(box)->set_isKinematic(false);
  // Set after the release, and readable at once, unlike a force, which waits for the step.
  Body(box)->set_velocity({2, 0, 0});
  EXPECT_EQ(Body(box)->velocity(), Vec3(2, 0, 0));
  Steps(1);
  EXPECT_NEAR(Body(box)->velocity().x, 2.0f, 1e-4f);
  // Had the impulse been kept for later, it would throw this 1 kg box upwards at about 1000 m/s; a
  // downward speed shows that it was dropped.
  EXPECT_LT(Body(box)->velocity().y, 0.0f);
  EXPECT_LT(box->transform()->position().y, heldAt);
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBodyThroughTheStep) {
  GameObject* arm = StaticBox("Arm", {0, 0, 0}, {4, 0.5f, 0.5f});
  auto* body = arm->AddComponent<Rigidbody>();
  body->set_isKinematic(true);
  Steps(1);
  const Quat target = engine::QuatFromEuler({0, 30, 0});
  // Only records a target: the transform is still about 30 degrees away until the step carries it
  // out.
  body->MoveRotation(target);
  EXPECT_GT(engine::Angle(arm->transform()->rotation(), target), 29.0f) << "not before the step";
  Steps(1);
  EXPECT_LT(engine::Angle(arm->transform()->rotation(), target), 0.01f);
  EXPECT_LT(engine::Angle(body->rotation(), target), 0.01f);
  // 30 degrees is 0.524 rad, covered in 1/60 s, which makes about 31.4 rad/s.
  EXPECT_NEAR(body->angularVelocity().y, glm::radians(30.0f) * 60.0f, 0.01f)
      << "the turn gives the body the spin that sweeps what it meets";
}

// Both boxes start at their resting height, 4 m apart, so they have four seconds with nothing to
// disturb them. The sleeper shows that the time is enough for an ordinary body to fall asleep.
TEST_F(RigidbodyTest, ABodyWithSleepThresholdZeroNeverSleeps) {
  Floor();
  GameObject* sleeper = DynamicBox("Sleeper", {-2, 0.5f, 0});
  GameObject* insomniac = DynamicBox("Insomniac", {2, 0.5f, 0});
  Body(insomniac)->set_sleepThreshold(0.0f);
  Steps(240);
  EXPECT_TRUE(Body(sleeper)->IsSleeping());
  EXPECT_FALSE(Body(insomniac)->IsSleeping());
}

TEST_F(RigidbodyTest, ABodyAsleepOnAColliderThatGoesFallsAtOnce) {
  GameObject* shelf = StaticBox("Shelf", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  Steps(240);
  // The box must be asleep before the shelf goes, or its fall would say nothing about waking.
  ASSERT_TRUE(Body(box)->IsSleeping());
  engine::Destroy(shelf);
  Steps(30);
  // The box starts at 0.5, so it has to fall more than 1 m in half a second. Free fall at 9.81
  // m/s² covers about 1.2 m, which leaves little room for waking late.
  EXPECT_LT(box->transform()->position().y, -0.5f);
}

}  // namespace
}  // namespace physics_test
