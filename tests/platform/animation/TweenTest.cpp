/*
 * Checks the tween functions themselves: when a tween starts, moves, completes, pauses or is
 * killed, and what value its target has in a given frame. A test makes a world, starts tweens on
 * transforms through Tweens, steps frames of fixed length and compares positions, scales or
 * colours with hand-worked values. Tweens::Init runs once a world exists and before any tween is
 * made. A tween made between frames starts its clock at the current time, so after n frames of 0.1
 * s it has run for n / 10 s, less its delay. Completion actions record times or counts in local
 * variables, which shows both when they ran and how often.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Steps 0.1 s a frame unless a test calls SetFrameTime.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : world_(Settings()) { Tweens::Init(); }

  static World::Settings Settings() {
    World::Settings s;
    s.frameTime = 0.1f;
    return s;
  }

  // The object has no parent, and the tests count on it starting at the origin, so a move to x 10
  // covers 10 units.
  Transform* NewObject(const std::string& name = "Box") {
    return world_.CreateGameObject(name)->transform();
  }

  /// Runs frames until this much real time has passed since the start.
  void RunUntilRealTime(double seconds) {
    // The limit is a time on the world's clock, not a length: asking for 0.4 after 0.3 runs one
    // frame. The small margin stops rounding in the summed frame times from adding an extra frame
    // when the clock reads just under the limit.
    while (Time::unscaledTime() + 1e-6 < seconds)
      world_.Frame();
  }

  World world_;
};

// Compares each component by itself, so the tolerance is per axis and not a distance.
void ExpectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TimingCase {
  const char* name;
  // A function rather than a tween, because the object it acts on is not made until the row is
  // run.
  std::function<Tween(Transform*)> make;
  float timeScale;            // the game's time scale throughout
  double killAt;              // real seconds; negative: never killed
  double expectedCompletion;  // real seconds; negative: never completes within the run
  float expectedFinalX;       // where the object stands at the end of the run
};

// Every case moves the object's world x from 0 towards 10 (or by a speed), at 0.1 s frames,
// and runs for 3 s of real time.
const TimingCase kTimingCases[] = {
    {"duration", [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.5f); }, 1.0f, -1, 0.5, 10},
    {"speed-based 10 units at 20 units/s",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 20.0f).SetSpeedBased(); }, 1.0f, -1, 0.5,
     10},
    {"delay then duration",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.5f).SetDelay(0.3f); }, 1.0f, -1, 0.8, 10},
    {"yoyo 2 runs ends back at the start",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.4f).SetLoops(2, LoopType::Yoyo); }, 1.0f,
     -1, 0.8, 0},
    {"yoyo 3 runs ends at the end",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.4f).SetLoops(3, LoopType::Yoyo); }, 1.0f,
     -1, 1.2, 10},
    {"restart 3 runs", [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.2f).SetLoops(3); }, 1.0f,
     -1, 0.6, 10},
    {"for ever never completes",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo); }, 1.0f,
     -1, -1, 0},
    {"killed before its end",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear); }, 1.0f, 0.5,
     -1, 5},
    {"game time stands still at time scale 0",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.5f); }, 0.0f, -1, -1, 0},
    {"real time runs on at time scale 0",
     [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.5f).SetRealTime(); }, 0.0f, -1, 0.5, 10},
    {"half speed takes twice as long", [](Transform* t) { return Tweens::MoveX(t, 10.0f, 0.5f); },
     0.5f, -1, 1.0, 10},
};

TEST_F(TweenTest, TimingTable) {
  for (const TimingCase& c : kTimingCases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own world, since the expected times count from 0. Tweens::Init is called
    // again for it, and the time scale is set before the tween is made.
    World world(Settings());
    Tweens::Init();
    Transform* box = world.CreateGameObject("Box")->transform();
    Time::set_timeScale(c.timeScale);
    std::vector<double> completions;
    Tween tween = c.make(box).OnComplete([&] { completions.push_back(Time::unscaledTime()); });
    bool killed = false;
    while (Time::unscaledTime() + 1e-6 < 3.0) {
      world.Frame();
      // Tested after the frame, so the tween has already moved for that time: a linear move over 1
      // s killed at 0.5 s has covered 5 of its 10 units.
      if (!killed && c.killAt >= 0 && Time::unscaledTime() + 1e-6 >= c.killAt) {
        Tweens::Kill(box);
        killed = true;
      }
    }
    if (c.expectedCompletion < 0) {
      EXPECT_TRUE(completions.empty());
    } else {
      // This has to stop the test on failure, because the next check reads the first entry.
      ASSERT_EQ(completions.size(), 1u) << "the completion action runs exactly once";
      EXPECT_NEAR(completions[0], c.expectedCompletion, 1e-4);
      EXPECT_FALSE(tween.isActive());
    }
    // The row that loops for ever is left out, since its position at the end of the run is not a
    // resting place and its expected x is a filler.
    if (c.expectedCompletion >= 0 || c.killAt >= 0 || c.timeScale == 0.0f) {
      EXPECT_NEAR(box->position().x, c.expectedFinalX, 1e-4);
    }
  }
}

TEST_F(TweenTest, SpeedBasedMoveOfFiveUnitsAtTenUnitsPerSecondTakesHalfASecond) {
  world_.SetFrameTime(1.0f / 60.0f);
  Transform* ball = NewObject("Ball");
  int arrivals = 0;
  double arrivedAt = -1;
  // The path to (3, 0, 4) is 5 units long, so 10 units per second take 0.5 s, or 30 frames of 1/60
  // s. After 29 frames 29/30 of the way is done.
  Tweens::Move(ball, Vec3(3, 0, 4), 10.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    ++arrivals;
    arrivedAt = Time::time();
  });
  world_.RunFrames(29);
  EXPECT_EQ(arrivals, 0) << "after 29 frames the ball is still on its way";
  ExpectVec3Near(ball->position(), Vec3(3, 0, 4) * (29.0f / 30.0f), 1e-3f);
  world_.RunFrames(1);
  EXPECT_EQ(arrivals, 1) << "it arrives in frame 30, half a second after it left";
  EXPECT_NEAR(arrivedAt, 0.5, 1e-5);
  ExpectVec3Near(ball->position(), Vec3(3, 0, 4));
  world_.RunFrames(30);
  EXPECT_EQ(arrivals, 1) << "and the action runs only once";
}

TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
  Transform* box = NewObject();
  Tweens::MoveY(box, 4.0f, 1.0f);
  world_.RunFrames(5);  // 0.5 s
  // Ease-out quadratic is 1 - (1 - t)^2, so t = 0.5 gives 0.75 and a height of 3.
  EXPECT_NEAR(box->position().y, 4.0f * 0.75f, 1e-4)
      << "ease-out quadratic is 3/4 of the way at half time";
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
  Transform* box = NewObject();
  Tweens::MoveX(box, 10.0f, 1.0f).SetEase(Ease::Linear);
  for (int i = 1; i <= 10; ++i) {
    // The tween has to take y and z from the object in each frame. Had it kept the values from its
    // start, it would undo the step of 1 in y that is added here.
    Vec3 p = box->position();
    box->set_position(Vec3(p.x, p.y + 1.0f, 7.0f));  // something else moves y and z meanwhile
    world_.Frame();
    EXPECT_NEAR(box->position().x, i, 1e-4);
    EXPECT_NEAR(box->position().y, i, 1e-4);
    EXPECT_NEAR(box->position().z, 7.0f, 1e-4);
  }
}

TEST_F(TweenTest, RelativeLocalMovesAddUp) {
  // A floor tile sinks by 0.035 over 0.25 s, and from 0.25 s rises by 0.04 over 0.25 s.
  world_.SetFrameTime(1.0f / 60.0f);
  Transform* parent = NewObject("Floor");
  // The parent is lifted so that local and world heights differ, and a move in the wrong space
  // would show.
  parent->set_position(Vec3(0, 10, 0));
  Transform* tile = world_.CreateGameObject("Tile", parent)->transform();
  tile->set_localPosition(Vec3(1, 2, 3));
  Tweens::LocalMoveY(tile, -0.035f, 0.25f).SetRelative();
  // The second move measures from where the first one ended: 2 - 0.035 = 1.965, then 1.965 + 0.04
  // = 2.005. Measuring from the height at creation would end at 2.04.
  Tweens::LocalMoveY(tile, 0.04f, 0.25f).SetRelative().SetDelay(0.25f);
  world_.RunFrames(60);
  ExpectVec3Near(tile->localPosition(), Vec3(1, 2.005f, 3), 1e-5f);
  EXPECT_FALSE(Tweens::IsTweening(tile));
}

TEST_F(TweenTest, LocalRotationTakesTheShortestTurn) {
  Transform* head = NewObject("Head");
  head->set_localEulerAngles(Vec3(0, 10, 0));
  // The short way from 10 to 330 is 40 degrees backwards, so half time is at -10, read as 350. The
  // long way would pass 170 instead.
  Tweens::LocalRotate(head, QuatFromEuler(Vec3(0, 330, 0)), 1.0f).SetEase(Ease::Linear);
  world_.RunFrames(5);
  EXPECT_NEAR(head->localEulerAngles().y, 350.0f, 1e-2) << "10 -> 330 turns back through 0";
  world_.RunFrames(5);
  EXPECT_NEAR(head->localEulerAngles().y, 330.0f, 1e-2);
}

TEST_F(TweenTest, SpeedBasedRotationCountsDegreesPerSecond) {
  Transform* head = NewObject("Head");
  bool done = false;
  Tweens::LocalRotate(head, QuatFromEuler(Vec3(0, 90, 0)), 45.0f)
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .OnComplete([&] { done = true; });
  // Stopping one frame early shows that the action is not run before the full 2 s.
  RunUntilRealTime(1.9);
  EXPECT_FALSE(done);
  RunUntilRealTime(2.0);
  EXPECT_TRUE(done) << "90 degrees at 45 degrees per second take 2 s";
}

TEST_F(TweenTest, ScaleUniformlyAndPerAxis) {
  Transform* a = NewObject("A");
  Transform* b = NewObject("B");
  // The single number scales the three axes alike, while the vector gives each axis its own end
  // value.
  Tweens::Scale(a, 2.0f, 0.5f);
  Tweens::Scale(b, Vec3(1, 3, 0.5f), 0.5f);
  world_.RunFrames(5);
  ExpectVec3Near(a->localScale(), Vec3(2));
  ExpectVec3Near(b->localScale(), Vec3(1, 3, 0.5f));
}

TEST_F(TweenTest, ColourThroughAGetterAndSetterWaitsForItsDelay) {
  struct Material {
    Color color{1, 0, 0, 1};
  } material;
  Transform* tile = NewObject("Tile");
  std::vector<Color> written;
  // The tile is here only as the tween's target, and the colour is reached through the two
  // functions. They refer to local variables, which must live as long as the tween can still call
  // them.
  Tweens::ColorTo(
      tile, [&] { return material.color; },
      [&](const Color& c) {
        material.color = c;
        written.push_back(c);
      },
      Color{1, 1, 1, 1}, 0.3f)
      .SetDelay(0.2f)
      .SetEase(Ease::Linear);
  world_.RunFrames(1);
  EXPECT_TRUE(written.empty()) << "nothing is written during the delay";
  world_.RunFrames(1);
  ASSERT_FALSE(written.empty()) << "the colour starts changing once the delay is over";
  // The first write comes exactly when the delay ends, at progress 0, so it is still the starting
  // red.
  EXPECT_EQ(written.back(), (Color{1, 0, 0, 1}));
  world_.RunFrames(2);
  // Four frames less 0.2 s of delay are 0.2 s of a 0.3 s tween, so green has gone two thirds of
  // the way from 0 to 1.
  EXPECT_NEAR(material.color.g, 2.0f / 3.0f, 1e-4);
  world_.RunFrames(1);
  EXPECT_EQ(material.color, (Color{1, 1, 1, 1}));
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
  Transform* box = NewObject();
  bool completed = false;
  Tween tween = Tweens::Scale(box, 3.0f, 1.0f).OnComplete([&] { completed = true; });
  bool colourWritten = false;
  Tweens::ColorTo(
      box, [] { return Color{}; }, [&](const Color&) { colourWritten = true; }, Color{0, 0, 0, 1},
      1.0f)
      .SetDelay(0.5f);
  // At 0.2 s the scale tween is under way and the colour tween is still in its delay, so one
  // destruction covers both situations.
  world_.RunFrames(2);
  Destroy(box->gameObject());
  // Two more seconds go past the times at which both tweens would have ended, 1 s and 1.5 s.
  world_.RunFrames(20);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(colourWritten) << "the colour tween of the destroyed object never started";
  EXPECT_FALSE(tween.isActive());
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

TEST_F(TweenTest, KillEndsEveryTweenOfItsTargetOnly) {
  Transform* counter = NewObject("Counter");
  Transform* other = NewObject("Other");
  Tweens::Scale(counter, 1.25f, 1.0f);
  Tweens::MoveX(counter, 5.0f, 1.0f);
  Tween others = Tweens::MoveX(other, 5.0f, 1.0f);
  world_.RunFrames(2);
  // Kill returns how many tweens it ended, here the scale and the move of this one target.
  EXPECT_EQ(Tweens::Kill(counter), 2);
  const Vec3 heldScale = counter->localScale();
  world_.RunFrames(3);
  ExpectVec3Near(counter->localScale(), heldScale);
  EXPECT_FALSE(Tweens::IsTweening(counter));
  // The other object's tween is 0.5 s into its 1 s, so it can still be active only if Kill left it
  // alone.
  EXPECT_TRUE(others.isActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheAction) {
  Transform* box = NewObject();
  int completions = 0;
  // The long delay means that the tween has not started when it is killed, and completing it must
  // still apply the end value.
  Tweens::Scale(box, 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
  world_.RunFrames(1);
  EXPECT_EQ(Tweens::Kill(box, true), 1);
  EXPECT_EQ(completions, 1);
  ExpectVec3Near(box->localScale(), Vec3(2));
  // The tween would have ended by itself at 6 s. These frames pass that time, so a second run of
  // the action would be counted.
  world_.RunFrames(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenStartedByACompletionActionStartsThatFrame) {
  Transform* box = NewObject();
  double secondStartedAt = -1;
  Tweens::MoveX(box, 1.0f, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
    secondStartedAt = Time::time();
    // Made inside the action at 0.3 s, this tween counts from that moment: x is still 1 in that
    // frame, 2/3 at 0.4 s and 0 at 0.6 s. Starting a frame late would leave x at 1 at 0.4 s.
    Tweens::MoveX(box, 0.0f, 0.3f).SetEase(Ease::Linear);
  });
  RunUntilRealTime(0.3);
  EXPECT_NEAR(secondStartedAt, 0.3, 1e-5);
  EXPECT_NEAR(box->position().x, 1.0f, 1e-4);
  RunUntilRealTime(0.4);
  EXPECT_NEAR(box->position().x, 2.0f / 3.0f, 1e-4) << "the way back is one frame in";
  RunUntilRealTime(0.6);
  EXPECT_NEAR(box->position().x, 0.0f, 1e-4);
}

TEST_F(TweenTest, ZeroDurationTweenJumpsInTheSameFrame) {
  // "Scale to 0 at once, then to 1 over 1 s."
  Transform* entry = NewObject("Entry");
  Tweens::Scale(entry, 0.0f, 0.0f);
  Tweens::Scale(entry, 1.0f, 1.0f).SetEase(Ease::Linear);
  // Both were made at time 0; the second one starts from the 0 the first one left.
  world_.Frame();
  // One frame of a linear 1 s tween from 0 to 1 gives 0.1, which holds only if the zero-length
  // tween was applied before the second one read its start.
  ExpectVec3Near(entry->localScale(), Vec3(0.1f));
  RunUntilRealTime(0.6);
  ExpectVec3Near(entry->localScale(), Vec3(0.6f));
  RunUntilRealTime(1.0);
  ExpectVec3Near(entry->localScale(), Vec3(1));
}

TEST_F(TweenTest, PausedTweenHoldsItsClock) {
  Transform* box = NewObject();
  Tween t = Tweens::MoveX(box, 10.0f, 1.0f).SetEase(Ease::Linear);
  world_.RunFrames(3);
  t.Pause();
  world_.RunFrames(5);
  // Three frames at 1 unit each came before the pause, and the five paused ones add nothing. Six
  // more after Play make 9, so the paused time is not caught up.
  EXPECT_NEAR(box->position().x, 3.0f, 1e-4);
  t.Play();
  world_.RunFrames(6);
  EXPECT_NEAR(box->position().x, 9.0f, 1e-4);
  world_.RunFrames(1);
  EXPECT_NEAR(box->position().x, 10.0f, 1e-4);
}

TEST_F(TweenTest, NullTransformLogsAndGivesAnInactiveHandle) {
  Log::Capture log;
  // The setting is chained on purpose: a call without a transform still returns a handle that
  // takes further calls, so callers need no check in between.
  Tween t = Tweens::Scale(nullptr, 1.0f, 1.0f).SetLoops(3);
  EXPECT_FALSE(t.isActive());
  EXPECT_TRUE(log.Contains("no transform to tween"));
}

}  // namespace
