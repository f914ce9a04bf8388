// The conveyor-loop mover carries a link of a belt round its loop in the parent's frame: along
// the top run, round the front end, back along the bottom run upside down and round the back
// end, and it keeps up with a parent that moves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/ConveyorLoopMover.h"
#include "platform/core/Transform.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

// A loop 10 m long with turns of radius 1 (straight runs of 8 m, perimeter 2π + 16) round the
// belt at (0, 2, 5), standing still (speed 0) unless a test says otherwise.
const char* kBelt = R"({ "objects": [
  { "name": "Belt", "position": [0, 2, 5], "children": [
      { "name": "Link", "components": [
          { "type": "ConveyorLoopMover", "length": 10, "radius": 1, "speed": 0 }] } ] } ] })";

constexpr float kPi = 3.14159265358979f;
constexpr float kPerimeter = 2 * kPi + 16;
constexpr float kC1 = 8 / kPerimeter;
constexpr float kC2 = (kPi + 8) / kPerimeter;
constexpr float kC3 = (kPi + 16) / kPerimeter;

class ConveyorLoopMoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LoadText("Belt", kBelt);
    mover = game.world().Find("Belt/Link")->GetComponent<engine::ConveyorLoopMover>();
  }
  Vec3 Position() const { return mover->transform()->position(); }
  /// Where the link's own up axis points: up on the top run, down on the bottom run.
  Vec3 Up() const { return mover->transform()->up(); }

  testing_support::GameWorld game;
  engine::ConveyorLoopMover* mover = nullptr;
};

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace

TEST_F(ConveyorLoopMoverTest, TheGeometryFollowsFromLengthRadiusAndTheParent) {
  const auto g = mover->ComputeGeometry();
  EXPECT_FLOAT_EQ(g.straight, 8.0f);
  EXPECT_NEAR(g.perimeter, kPerimeter, 1e-4f);
  EXPECT_NEAR(g.c1, kC1, 1e-6f);
  EXPECT_NEAR(g.c2, kC2, 1e-6f);
  EXPECT_NEAR(g.c3, kC3, 1e-6f);
  ExpectNear(g.back, {0, 2, 1}, "back end: 4 m behind the belt's centre");
  ExpectNear(g.front, {0, 2, 9}, "front end: 4 m ahead");
}

TEST_F(ConveyorLoopMoverTest, AtThePhaseLimitsTheLinkStandsAtTheEndsTurnedAsTheRunSays) {
  struct Case {
    const char* where;
    float progress;
    Vec3 position;
    Vec3 up;
  };
  const Case cases[] = {
      {"start of the top run", 0.0f, {0, 2, 1}, {0, 1, 0}},
      {"half way along the top run", kC1 / 2, {0, 2, 5}, {0, 1, 0}},
      {"front turn begins", kC1, {0, 2, 9}, {0, 1, 0}},
      {"half way round the front", (kC1 + kC2) / 2, {0, 2, 9}, {0, 0, 1}},
      {"bottom run begins", kC2, {0, 2, 9}, {0, -1, 0}},
      {"half way back along the bottom", (kC2 + kC3) / 2, {0, 2, 5}, {0, -1, 0}},
      {"back turn begins", kC3, {0, 2, 1}, {0, -1, 0}},
      {"half way round the back", (kC3 + 1) / 2, {0, 2, 1}, {0, 0, -1}},
      {"just before the loop closes", 0.99999f, {0, 2, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    mover->progress = c.progress;
    mover->Place();
    ExpectNear(Position(), c.position, "position");
    // The front turn blends towards 179 degrees: half way it has turned 89.5.
    EXPECT_NEAR(glm::dot(Up(), c.up), 1.0f, 2e-4f) << "up axis";
  }
}

TEST_F(ConveyorLoopMoverTest, EachFrameItMovesSpeedOverThePerimeterAndWrapsRound) {
  mover->speed = kPerimeter;  // one loop a second
  mover->progress = 0.9f;
  game.world().Frame();
  const float frame = game.world().settings().frameTime;
  EXPECT_NEAR(mover->progress, std::fmod(0.9f + frame, 1.0f), 1e-5f);
  game.RunSeconds(0.1);
  EXPECT_GE(mover->progress, 0.0f);
  EXPECT_LT(mover->progress, 0.1f) << "wrapped to the start of the loop";
}

TEST_F(ConveyorLoopMoverTest, TheLoopFollowsItsParentAsItMovesAndTurns) {
  engine::Transform* belt = game.world().Find("Belt")->transform();
  belt->set_position({10, 0, 0});
  belt->set_eulerAngles({0, 90, 0});  // forward is now +x
  mover->progress = 0.0f;
  game.world().Frame();
  ExpectNear(Position(), {6, 0, 0}, "the back end, 4 m behind along the new forward axis");
  EXPECT_NEAR(glm::dot(Up(), Vec3{0, 1, 0}), 1.0f, 1e-4f);
}
