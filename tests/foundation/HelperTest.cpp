/*
 * Checks timed moves and turns of transforms against simulated game time instead of the wall
 * clock. The fixture owns a world that advances 0.05 s per frame and starts the tween system. A
 * test creates an object, starts a motion through Tavi::Helper, runs frames up to a chosen moment
 * and compares the transform with values worked out by hand. Two tables feed the parameterized
 * tests, which look at the halfway point, the arrival time and the number of times the completion
 * action ran.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/Helper.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class HelperTest : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so the world already stands when
  // Tweens::Init() is called. Settings() is static because it is needed before the fixture is
  // complete.
  HelperTest() : world_(Settings()) { Tweens::Init(); }

  static World::Settings Settings() {
    World::Settings s;
    // The expected times and their halves are whole multiples of this step, for example 0.25 s is
    // 5 frames and 0.75 s is 15, so the checks fall exactly on a frame.
    s.frameTime = 0.05f;
    return s;
  }

  Transform* NewObject(const Vec3& at) {
    Transform* t = world_.CreateGameObject("Box")->transform();
    t->set_position(at);
    return t;
  }

  /// Runs frames until this much game time has passed since the start.
  void RunUntil(double seconds) {
    // The 1e-6 absorbs rounding in the summed frame times. Without it a clock standing a hair
    // below 0.25 would run one more frame, and the halfway checks would look 0.05 s too late. A
    // moment already reached runs no frame.
    while (Time::time() + 1e-6 < seconds)
      world_.Frame();
  }

  World world_;
};

struct MotionCase {
  const char* name;
  Vec3 start;
  // Starts the motion with the given completion action.
  std::function<void(Transform*, std::function<void()>)> start_motion;
  // Distance divided by speed for a speed-based row, otherwise the duration itself.
  double expectedArrival;  // game seconds
  Vec3 expectedEnd;
};

// The single-axis rows start at (1, 2, 3), three different coordinates, so a motion on the wrong
// axis misses its end position. MoveX from 1 to 7 at 4 units/s takes 6 / 4 = 1.5 s.
const MotionCase kMotionCases[] = {
    {"Move at 10 units/s over 5 units",
     {0, 0, 0},
     [](Transform* t, auto a) {
       // The flag decides what the number before it means: true makes it a speed, false a
       // duration. From the origin to (3, 0, 4) is sqrt(9 + 16) = 5 units, so the arrival is at 5
       // / 10 = 0.5 s.
       Tavi::Helper::Move(t, {3, 0, 4}, 10.0f, true, a);
     },
     0.5,
     {3, 0, 4}},
    {"Move over 5 units in 2 s",
     {0, 0, 0},
     [](Transform* t, auto a) {
       Tavi::Helper::Move(t, {3, 0, 4}, 2.0f, false, a);
     },
     2.0,
     {3, 0, 4}},
    {"MoveX at 4 units/s over 6 units",
     {1, 2, 3},
     [](Transform* t, auto a) { Tavi::Helper::MoveX(t, 7.0f, 4.0f, true, a); },
     1.5,
     {7, 2, 3}},
    {"MoveY in 1 s",
     {1, 2, 3},
     [](Transform* t, auto a) { Tavi::Helper::MoveY(t, -8.0f, 1.0f, false, a); },
     1.0,
     {1, -8, 3}},
    {"MoveZ at 20 units/s over 10 units",
     {1, 2, 3},
     [](Transform* t, auto a) { Tavi::Helper::MoveZ(t, 13.0f, 20.0f, true, a); },
     0.5,
     {1, 2, 13}},
};

class HelperMotionTest : public HelperTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(HelperMotionTest, ArrivesOnTimeLinearlyAndRunsItsActionOnce) {
  const MotionCase& c = GetParam();
  Transform* t = NewObject(c.start);
  int runs = 0;
  // Game time is not negative here, so -1 stands for an action that has not run.
  double ranAt = -1;
  c.start_motion(t, [&] {
    ++runs;
    ranAt = Time::time();
  });
  // Halfway through, a linear motion stands halfway.
  RunUntil(c.expectedArrival / 2);
  const Vec3 half = (c.start + c.expectedEnd) * 0.5f;
  EXPECT_NEAR(t->position().x, half.x, 1e-3f);
  EXPECT_NEAR(t->position().y, half.y, 1e-3f);
  EXPECT_NEAR(t->position().z, half.z, 1e-3f);
  EXPECT_EQ(runs, 0);
  // The extra second gives a completion action that fires twice 20 more frames in which to show
  // itself.
  RunUntil(c.expectedArrival + 1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(ranAt, c.expectedArrival, 1e-3);
  EXPECT_NEAR(t->position().x, c.expectedEnd.x, 1e-4f);
  EXPECT_NEAR(t->position().y, c.expectedEnd.y, 1e-4f);
  EXPECT_NEAR(t->position().z, c.expectedEnd.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Motions, HelperMotionTest, ::testing::ValuesIn(kMotionCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "MoveY
                           // in 1 s" becomes "MoveY_in_1_s". Two rows must not end up with the
                           // same name after this. The cast is needed because isalnum is undefined
                           // for negative char values.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(HelperTest, MoveXLeavesTheOtherAxesToWhoeverMovesThem) {
  Transform* t = NewObject({0, 2, 3});
  Tavi::Helper::MoveX(t, 10.0f, 1.0f, false);
  RunUntil(0.25);
  // Something else lifts the object while it slides along x.
  t->set_position({t->position().x, 5.0f, -1.0f});
  // Half of the one-second slide from 0 to 10 puts x at 5. A motion that wrote back a whole
  // position remembered from its start would reset y and z to 2 and 3.
  RunUntil(0.5);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(t->position().y, 5.0f);
  EXPECT_FLOAT_EQ(t->position().z, -1.0f);
}

TEST_F(HelperTest, AMotionWithoutAnActionCompletesSilently) {
  Transform* t = NewObject({0, 0, 0});
  Tavi::Helper::Move(t, {0, 0, 5}, 10.0f, true);
  RunUntil(1.0);
  EXPECT_NEAR(t->position().z, 5.0f, 1e-4f);
  EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(HelperTest, ASecondMotionRunsAlongsideTheFirst) {
  Transform* t = NewObject({0, 0, 0});
  int done = 0;
  Tavi::Helper::MoveX(t, 4.0f, 1.0f, false, [&] { ++done; });
  Tavi::Helper::MoveZ(t, 8.0f, 2.0f, false, [&] { ++done; });
  // The x motion ends here, while the two-second z motion is halfway at 8 / 2 = 4. If the second
  // call replaced the first, x would stay near 0 and only one action would run.
  RunUntil(1.0);
  EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(t->position().z, 4.0f, 1e-3f);
  RunUntil(3.0);
  EXPECT_EQ(done, 2);
  EXPECT_NEAR(t->position().z, 8.0f, 1e-4f);
}

struct TurnCase {
  const char* name;
  float fromYaw, toYaw;  // degrees about the up axis
  // Degrees per second when speedBased is set, otherwise seconds.
  float number;
  bool speedBased;
  double expectedArrival;
  float midwayYaw;  // where the head points halfway (degrees in [0, 360))
};

// The time follows from the shorter arc: from 300 to 20 is 80 degrees over 0, so 80 / 20 = 4 s,
// and halfway is 300 + 40 = 340. The long way from 0 to 350 would pass 175 halfway instead of 355.
const TurnCase kTurnCases[] = {
    {"40 degrees at 10 degrees/s", 0, 40, 10, true, 4.0, 20},
    {"350 degrees is the short 10 degrees back", 0, 350, 10, true, 1.0, 355},
    {"from 300 over 0 to 20 the short way", 300, 20, 20, true, 4.0, 340},
    {"90 degrees in half a second", 0, 90, 0.5f, false, 0.5, 45},
};

class HelperTurnTest : public HelperTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(HelperTurnTest, TurnsTheShortestWayAtItsPace) {
  const TurnCase& c = GetParam();
  Transform* parent = NewObject({5, 0, 0});
  parent->set_rotation(
      QuatFromEuler({0, 30, 0}));  // the turn is local: the parent's does not count
  Transform* head = NewObject({0, 0, 0});
  head->SetParent(parent, false);
  head->set_localRotation(QuatFromEuler({0, c.fromYaw, 0}));
  int runs = 0;
  double ranAt = -1;
  Tavi::Helper::LocalRotate(head, QuatFromEuler({0, c.toYaw, 0}), c.number, c.speedBased, [&] {
    ++runs;
    ranAt = Time::time();
  });
  RunUntil(c.expectedArrival / 2);
  EXPECT_NEAR(EulerFromQuat(head->localRotation()).y, c.midwayYaw, 0.05f);
  RunUntil(c.expectedArrival + 1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(ranAt, c.expectedArrival, 1e-3);
  const float endYaw = EulerFromQuat(head->localRotation()).y;
  // The remainder folds the difference into -180 to 180, so -10 and 350 count as the same heading:
  // -10 - 350 = -360 leaves 0.
  EXPECT_NEAR(std::remainder(endYaw - c.toYaw, 360.0f), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Turns, HelperTurnTest, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
