// The big machine on a small scene of its own loaded from JSON: the head's pause, turn and
// volley, balls flying to the mark at their pace and back to the "Pools" pool, the volleys'
// growth to their largest size, and the arms' animations rebuilt with a growing value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "mechanics/LevelBigArm.h"
#include "platform/animation/TweenAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/TempAssets.h"

namespace {

/// A machine whose ball template stands at the origin and whose mark stands markDistance
/// along +x; the head is left out when headless, so that only the routines a case starts run.
std::string MachineScene(float markDistance, bool withHead, int countBall, int maxBall,
                         float armValue, int delta) {
  // The fragment carries its own trailing comma, so the machine's JSON stays valid whether or not
  // the key is there. The "Head" object itself is in the scene either way; a headless machine just
  // has no reference to it.
  const std::string head = withHead ? R"("head": "/Head",)" : "";
  // The pool is filled with four copies of the inactive ball before a test begins, and the reuse
  // test counts on that number. armValue becomes the duration of the top arm's tween, which is the
  // value the pace cases watch grow.
  return R"({ "objects": [
    { "name": "Pools", "components": [ { "type": "SpawnPool", "templatePools": [
        { "source": "/Ball", "preloadAmount": 4 } ] } ] },
    { "name": "Ball", "active": false, "scale": [0.02, 0.02, 0.02] },
    { "name": "Head" },
    { "name": "X", "position": [)" +
         std::to_string(markDistance) + R"(, 0, 0] },
    { "name": "ArmTop", "components": [ { "type": "TweenAnimation", "animationType": 3,
        "endValue": [0, 0, 40], "duration": )" +
         std::to_string(armValue) + R"(, "isSpeedBased": false, "loops": -1 } ] },
    { "name": "ArmBottom" },
    { "name": "Machine", "components": [ { "type": "LevelBigArm", )" +
         head + R"( "armTop": "/ArmTop", "armBottom": "/ArmBottom", "X": "/X",
        "bulletDefault": "/Ball", "CountBall": )" +
         std::to_string(countBall) + R"(, "MaxBall": )" + std::to_string(maxBall) +
         R"(, "deltaSpeedArm": )" + std::to_string(delta) + R"( } ] } ] })";
}

// Loads one machine scene per test and finds its parts afresh on each call, so a test can set the
// random seed first, build the scene, and then step it frame by frame.
class BigArmScene {
 public:
  // The default armValue of 100 lies above the 50 at which the pace cases see growth stop, so the
  // arm's tween is left alone in tests about balls.
  BigArmScene(float markDistance, bool withHead, int countBall = 1, int maxBall = 3,
              float armValue = 100.0f, int delta = 5) {
    fixture_.Load("Machine",
                  MachineScene(markDistance, withHead, countBall, maxBall, armValue, delta));
  }
  engine::World& world() { return fixture_.world(); }
  LevelBigArm& arm() { return *engine::FindObjectOfType<LevelBigArm>(); }
  /// The scene's root object of that name, shown or hidden.
  engine::GameObject& Find(const std::string& name) {
    for (const auto& o : world().objects())
      if (!o->isTemplate() && !o->transform()->parent() && o->name() == name) return *o;
    // A misspelt name ends the test with a readable message instead of a null dereference.
    throw std::runtime_error("no object " + name);
  }
  engine::SpawnPool& pool() { return *engine::PoolRegistry::Get().Find("Pools"); }
  // The pool counts by the template's name, "Ball", while the copies themselves are named
  // "Ball(Clone)", which is what ShownBalls looks for.
  int BallsOut() { return pool().SpawnedCount("Ball"); }
  /// The copies of the ball template now shown.
  std::vector<engine::Transform*> ShownBalls() {
    std::vector<engine::Transform*> shown;
    for (const auto& o : world().objects())
      if (o->name() == "Ball(Clone)" && o->activeSelf()) shown.push_back(o->transform());
    return shown;
  }
  void Frame() { world().RunFrames(1); }

 private:
  testing_support::SceneFixture fixture_;
};

// ---- The head's first volley ---------------------------------------------------------------

class FirstVolleyTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FirstVolleyTest, ComesAfterAOneToThreeSecondPausePlusATenToNinetyDegreeTurn) {
  // Seeded before the scene is built, so that numbers drawn while loading also come from this
  // seed.
  engine::Random::InitState(GetParam());
  BigArmScene scene(20.0f, true);
  engine::Transform* head = scene.Find("Head").transform();
  double turnStarted = -1.0, firstBall = -1.0;
  float lastYaw = 0.0f;
  // The longest case is a 3 s pause plus a 90 degree turn of 9 s, 12 s in all, so the 20 s limit
  // only stops a run in which no ball comes.
  while (firstBall < 0.0 && engine::Time::time() < 20.0) {
    scene.Frame();
    const float yaw = engine::EulerFromQuat(head->localRotation()).y;
    // The change is seen after the frame has moved the head, so the turn began one deltaTime
    // earlier. At 10 degrees/s a frame of a sixtieth of a second turns about 0.17 degrees, far
    // above the threshold.
    if (turnStarted < 0.0 && std::abs(yaw - lastYaw) > 1e-4f)
      turnStarted = engine::Time::time() - engine::Time::deltaTime();
    lastYaw = yaw;
    if (scene.BallsOut() > 0) firstBall = engine::Time::time();
  }
  ASSERT_GT(firstBall, 0.0) << "a volley within 20 s";
  const float turn = engine::EulerFromQuat(head->localRotation()).y;
  EXPECT_GE(turn, 10.0f - 0.01f);
  EXPECT_LE(turn, 90.0f + 0.01f);
  EXPECT_GE(turnStarted, 1.0 - 0.02) << "the pause comes first";
  EXPECT_LE(turnStarted, 3.0 + 0.02);
  // A 45 degree turn, for example, must put the first ball 4.5 s after the turn began.
  EXPECT_NEAR(firstBall - turnStarted, turn / 10.0f, 0.05) << "the head turns at 10 degrees/s";
  EXPECT_TRUE(scene.Find("X").activeSelf()) << "the mark shows while the volley flies";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstVolleyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST(BigArmHead, AlwaysTurnsTheSameWayVolleyAfterVolley) {
  engine::Random::InitState(7);
  BigArmScene scene(20.0f, true);
  engine::Transform* head = scene.Find("Head").transform();
  float turned = 0.0f, lastYaw = 0.0f;
  int volleys = 0;
  bool out = false;
  while (engine::Time::time() < 60.0) {
    scene.Frame();
    const float yaw = engine::EulerFromQuat(head->localRotation()).y;
    // The remainder brings the difference into -180 to 180, so passing the full circle is no
    // backward jump: from 359.9 to 0.1 gives +0.2, not -359.8.
    const float step = std::remainder(yaw - lastYaw, 360.0f);
    EXPECT_GE(step, -1e-3f) << "at " << engine::Time::time() << " s";
    turned += step;
    lastYaw = yaw;
    const bool nowOut = scene.BallsOut() > 0;
    // Counts a volley only when balls go from none to some. Balls here fly for 2 s and leave 0.5 s
    // apart, so those of one volley overlap and are not counted twice.
    if (nowOut && !out) ++volleys;
    out = nowOut;
  }
  EXPECT_GE(volleys, 5);
  // Each turn is at least 10 degrees; one volley is left out as leeway, so five volleys ask for 40
  // degrees.
  EXPECT_GE(turned, 10.0f * static_cast<float>(volleys - 1));
}

// ---- Balls of a volley ---------------------------------------------------------------------

struct VolleyCase {
  float distance;
  int balls;
};

class VolleyTest : public ::testing::TestWithParam<VolleyCase> {};

TEST_P(VolleyTest, BallsLeaveHalfASecondApartAndLandAtTenUnitsASecond) {
  const VolleyCase c = GetParam();
  // The same number is passed as the size and as the largest size, so the volley cannot grow
  // during the run.
  BigArmScene scene(c.distance, false, c.balls, c.balls);
  LevelBigArm& arm = scene.arm();
  // The mark starts hidden so that the volley has to show it. Otherwise markHidden would be set in
  // the first frame and miss the flight time checked below.
  scene.Find("X").SetActive(false);
  const double start = engine::Time::time();
  arm.StartRoutine(arm.ShootBall());
  std::vector<double> left, landed;
  std::vector<engine::Transform*> flying;  // shown in the frame before
  double markHidden = -1.0;
  // Eight seconds outlast the slowest case: with 35 units and two balls, the last lands at 0.5 +
  // 3.5 = 4 s.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    scene.Frame();
    const double now = engine::Time::time() - start;
    const std::vector<engine::Transform*> shown = scene.ShownBalls();
    // A ball shown last frame and missing now has landed. This relies on no copy landing and
    // leaving again within one frame; in the 3-unit case a copy is back at 0.3 s and the next ball
    // leaves at 0.5 s.
    for (engine::Transform* ball : flying)
      if (std::find(shown.begin(), shown.end(), ball) == shown.end()) landed.push_back(now);
    for (engine::Transform* ball : shown) {
      if (std::find(flying.begin(), flying.end(), ball) == flying.end()) {
        // A ball first seen after this frame left at the frame's start, hence the deltaTime taken
        // off.
        left.push_back(now - engine::Time::deltaTime());
        EXPECT_FLOAT_EQ(ball->localScale().x, 50.0f);
      }
    }
    flying = shown;
    if (markHidden < 0.0 && !scene.Find("X").activeSelf()) markHidden = now;
  }
  // These sizes must hold before the loop below indexes both lists by ball number.
  ASSERT_EQ(left.size(), static_cast<size_t>(c.balls));
  ASSERT_EQ(landed.size(), left.size());
  const double flight = c.distance / 10.0;
  for (int i = 0; i < c.balls; ++i) {
    EXPECT_NEAR(left[i], 0.5 * i, 0.02) << "ball " << i << " leaves on the volley's clock";
    // All balls fly equally long, so they land in the order they left. For 20 units and three
    // balls they leave at 0, 0.5 and 1 s and land at 2, 2.5 and 3 s.
    EXPECT_NEAR(landed[i], 0.5 * i + flight, 0.02) << "ball " << i;
  }
  EXPECT_NEAR(markHidden, flight, 0.02) << "the mark goes when the first ball lands";
  EXPECT_EQ(scene.BallsOut(), 0) << "every ball is back in the pool";
}

INSTANTIATE_TEST_SUITE_P(Flights, VolleyTest,
                         ::testing::Values(VolleyCase{20.0f, 1}, VolleyCase{20.0f, 2},
                                           VolleyCase{20.0f, 3}, VolleyCase{3.0f, 3},
                                           VolleyCase{35.0f, 2}));

TEST(BigArmVolley, TheBallsFlyToWhereTheMarkStoodWhenTheVolleyStarted) {
  BigArmScene scene(20.0f, false, 1, 1);
  LevelBigArm& arm = scene.arm();
  arm.StartRoutine(arm.ShootBall());
  scene.Frame();
  // Moved only after one frame, once the ball is out. A ball that followed the mark would drift
  // towards negative z, which the last check would catch.
  scene.Find("X").transform()->set_position({0, 0, -30});  // the mark moves off at once
  engine::Transform* ball = scene.ShownBalls().at(0);
  for (int frame = 0; frame < 60; ++frame)
    scene.Frame();
  // About one second at 10 units/s is halfway to the mark, so the ball is still in flight; the
  // tolerance is a little over one frame's travel.
  EXPECT_NEAR(ball->position().x, 10.0f, 0.2f);
  EXPECT_NEAR(ball->position().z, 0.0f, 1e-4f);
}

TEST(BigArmVolley, ReusesThePoolsCopiesAndMakesNoNewBall) {
  engine::Random::InitState(3);
  BigArmScene scene(8.0f, true, 3, 3);
  auto copies = [&] {
    int n = 0;
    for (const auto& o : scene.world().objects())
      if (o->name() == "Ball(Clone)") ++n;
    return n;
  };
  const int before = copies();
  int most = 0;
  while (engine::Time::time() < 60.0) {
    scene.Frame();
    most = std::max(most, scene.BallsOut());
  }
  // The first ball is back at 0.8 s, before the third leaves at 1 s.
  EXPECT_EQ(most, 2) << "an 8-unit flight lasts 0.8 s: two of a volley's three balls fly at once";
  EXPECT_EQ(copies(), before) << "the pool's four copies do";
}

// ---- Volley growth -------------------------------------------------------------------------

struct GrowthCase {
  int countBall, maxBall;
  // Times must ascend, because the loop that reads them only runs the game forward.
  std::vector<std::pair<double, int>> expected;  // (game seconds, CountBall)
};

class VolleyGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(VolleyGrowthTest, AddsABallEveryTwentySecondsUpToTheLargestVolley) {
  const GrowthCase c = GetParam();
  BigArmScene scene(20.0f, false, c.countBall, c.maxBall);
  for (const auto& [at, count] : c.expected) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    while (engine::Time::time() + 1e-6 < at)
      scene.Frame();
    EXPECT_EQ(scene.arm().CountBall, count) << "at " << at << " s";
  }
}

// Sizes are read 0.1 s either side of 20 s and 40 s to pin the moment of growth. The last case
// starts above the largest size and must stay at 4, neither growing nor being cut to 3.
INSTANTIATE_TEST_SUITE_P(
    Sizes, VolleyGrowthTest,
    ::testing::Values(GrowthCase{1, 3, {{19.9, 1}, {20.1, 2}, {39.9, 2}, {40.1, 3}, {120, 3}}},
                      GrowthCase{3, 3, {{1, 3}, {20.1, 3}, {40.1, 3}, {120, 3}}},
                      GrowthCase{2, 3, {{19.9, 2}, {20.1, 3}, {120, 3}}},
                      GrowthCase{4, 3, {{20.1, 4}, {120, 4}}}));

// ---- The arms' pace ------------------------------------------------------------------------

struct PaceCase {
  float start;
  int delta;
  std::vector<double> rebuiltAt;   // game seconds
  // Runs parallel to rebuiltAt. Each tween is made with the value before it grows, so the last
  // entry is one delta short of finalValue.
  std::vector<float> rebuiltWith;  // the duration value each new tween was made with
  float finalValue;
};

class ArmPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ArmPaceTest, RebuildsTheAnimationEveryFiveSecondsUntilItsValueReachesTheLimit) {
  const PaceCase c = GetParam();
  BigArmScene scene(20.0f, false, 1, 1, c.start, c.delta);
  engine::TweenAnimation& animation = *scene.Find("ArmTop").GetComponent<engine::TweenAnimation>();
  scene.Frame();
  // This handle stays on the tween it was taken from, so its going inactive is how the loop below
  // notices a rebuild. The tween must loop without end: one of 50 s would otherwise finish within
  // the 60 s run and pass for a rebuild.
  engine::Tween held = animation.tween();
  ASSERT_TRUE(held.isActive()) << "the animation plays from the start";
  std::vector<double> at;
  std::vector<float> with;
  while (engine::Time::time() < 60.0) {
    scene.Frame();
    if (held.isActive()) continue;
    held = animation.tween();
    at.push_back(engine::Time::time());
    with.push_back(held.duration());
    EXPECT_TRUE(held.isPlaying());
  }
  ASSERT_EQ(at.size(), c.rebuiltAt.size());
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_NEAR(at[i], c.rebuiltAt[i], 0.02) << "rebuild " << i;
    EXPECT_FLOAT_EQ(with[i], c.rebuiltWith[i]) << "rebuild " << i;
  }
  EXPECT_FLOAT_EQ(animation.duration, c.finalValue);
  EXPECT_TRUE(animation.tween().isPlaying()) << "left running";
}

// From 40 with a step of 5, the rebuild at 5 s uses 40 and leaves 45, the one at 10 s uses 45 and
// leaves 50, and then it stops. With a step of 15 the single rebuild leaves 55: the value may
// overshoot the limit and is not cut back.
INSTANTIATE_TEST_SUITE_P(Values, ArmPaceTest,
                         ::testing::Values(PaceCase{40, 5, {5, 10}, {40, 45}, 50},
                                           PaceCase{50, 5, {}, {}, 50}, PaceCase{60, 5, {}, {}, 60},
                                           PaceCase{30, 5, {5, 10, 15, 20}, {30, 35, 40, 45}, 50},
                                           PaceCase{40, 15, {5}, {40}, 55}));

}  // namespace
