// Delayed calls on the virtual clock: real against scaled seconds, the queued call, the
// scheduler component and the progress wait.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Corountine.h"
#include "foundation/Delegate.h"
#include "foundation/Scheduler.h"
#include "foundation/WhileLoop.h"
#include "platform/core/Time.h"
#include "tests/support/TempAssets.h"

using engine::Time;
using Tavi::Delegate;

namespace {

// Steps a virtual-clock world by hand and compares the frame in which delayed work runs with the
// frame its duration predicts. The fixture builds a world through SceneFixture and gives it an
// owner component; each test schedules on that owner or loads a scene with a Scheduler, then runs
// frames. Callbacks write to locals captured by reference, and FramesUntil turns such a flag into
// a frame count. A frame lasts 1/60 second unless SetFrameTime changes it. Time scale is static
// state, so tests that change it set it back to 1.
class SchedulingTest : public ::testing::Test {
 protected:
  SchedulingTest() {
    owner = world().CreateGameObject("Owner")->AddComponent<engine::Component>();
    world().Frame();
  }
  engine::World& world() { return scene.world(); }
  uint64_t frame() const { return Time::frameCount(); }
  /// Frames run until done holds (at most limit); the number of frames it took.
  int FramesUntil(const bool& done, int limit = 1000) {
    // The flag is taken by reference, so the loop sees a callback's write made inside Frame(). A
    // flag that is already set gives 0, and an event that never comes gives the limit instead of a
    // hang.
    int frames = 0;
    while (!done && frames < limit) {
      world().Frame();
      ++frames;
    }
    return frames;
  }

  // Declared before owner and built before the constructor body, which already creates an object
  // in its world.
  testing_support::SceneFixture scene;
  engine::Component* owner = nullptr;
};

}  // namespace

TEST_F(SchedulingTest, ADelayOfZeroCallsBackInTheNextFrameNeverInsideTheCall) {
  bool called = false;
  Delegate::Schedule(owner, 0.0f, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(FramesUntil(called), 1);

  bool scaled = false;
  Delegate::ScheduleScaled(owner, 0.0f, [&] { scaled = true; });
  EXPECT_FALSE(scaled);
  EXPECT_EQ(FramesUntil(scaled), 1);
}

TEST_F(SchedulingTest, RealSecondsRunOnWhileTheGameIsFrozenAndScaledSecondsDoNot) {
  bool real = false;
  bool scaled = false;
  Time::set_timeScale(0.0f);
  Delegate::Schedule(owner, 1.0f, [&] { real = true; });
  Delegate::ScheduleScaled(owner, 1.0f, [&] { scaled = true; });
  EXPECT_EQ(FramesUntil(real), 60) << "one second at 60 frames a second";
  // Two real seconds, twice the delay, so a scaled wait that counted real time would have fired by
  // now.
  world().RunFrames(120);
  EXPECT_FALSE(scaled) << "no game time passes at time scale 0";
  Time::set_timeScale(1.0f);
  // The full 60 frames are still due: none of the frozen frames before counted towards the second.
  EXPECT_EQ(FramesUntil(scaled), 60);
}

TEST_F(SchedulingTest, ADelayedCallNeverFiresOnceItsObjectIsInactiveOrGone) {
  bool called = false;
  Delegate::Schedule(owner, 0.5f, [&] { called = true; });
  owner->gameObject()->SetActive(false);
  world().RunFrames(60);
  // The delay is 30 frames and ran out while the object was inactive. Switching it on again for 60
  // more shows that the call was dropped, not merely paused.
  owner->gameObject()->SetActive(true);
  world().RunFrames(60);
  EXPECT_FALSE(called);

  Delegate::ScheduleScaled(owner, 0.5f, [&] { called = true; });
  engine::Destroy(owner->gameObject());
  world().RunFrames(60);
  EXPECT_FALSE(called);
}

TEST_F(SchedulingTest, AQueuedCallWhoseConditionIsClearAtOnceQueuesInsideTheCall) {
  bool queued = false;
  bool called = false;
  // The last argument answers whether the caller must still wait, so false means clear. The fourth
  // is told of the queueing, and the third runs after the delay.
  Delegate::QueueSchedule(
      owner, 0.5f, [&] { called = true; }, [&] { queued = true; }, [] { return false; });
  EXPECT_TRUE(queued);
  EXPECT_FALSE(called);
  EXPECT_EQ(FramesUntil(called), 30) << "then half a second of game time";
}

TEST_F(SchedulingTest, AQueuedCallWaitsOutItsBusyConditionAFrameAtATime) {
  int evaluations = 0;
  uint64_t queuedIn = 0;
  uint64_t calledIn = 0;
  const uint64_t start = frame();
  // The condition is true for evaluations 1 to 10 and false on the 11th. The first happens inside
  // this call, in frame start, so the 11th falls in start + 10 and the call 15 frames later, in
  // start + 25.
  Delegate::QueueSchedule(
      owner, 0.25f, [&] { calledIn = frame(); }, [&] { queuedIn = frame(); },
      [&] { return ++evaluations <= 10; });
  world().RunFrames(40);
  EXPECT_EQ(evaluations, 11);
  EXPECT_EQ(queuedIn, start + 10) << "onQueue runs in the frame of the 11th evaluation";
  EXPECT_EQ(calledIn, queuedIn + 15) << "a quarter second of game time after queueing";

  // The delay after queueing is scaled time: frozen with the game.
  bool called = false;
  Delegate::QueueSchedule(
      owner, 0.25f, [&] { called = true; }, nullptr, [] { return false; });
  Time::set_timeScale(0.0f);
  world().RunFrames(60);
  EXPECT_FALSE(called);
  Time::set_timeScale(1.0f);
  EXPECT_EQ(FramesUntil(called), 15);
}

TEST_F(SchedulingTest, InvokeStartsARoutineAndReturnsItsHandle) {
  std::vector<uint64_t> steps;
  auto routine = [&]() -> engine::Routine {
    steps.push_back(frame());
    co_await engine::NextFrame{};
    steps.push_back(frame());
  };
  // The closure must live until the routine ends, because the second step still reads its
  // captures.
  const engine::RoutineHandle handle = Tavi::Corountine::Invoke(routine(), owner);
  EXPECT_TRUE(handle);
  EXPECT_EQ(steps.size(), 1u) << "the first step runs inside the call";
  EXPECT_TRUE(world().routines().IsRunning(handle));
  // Resumes the routine after NextFrame and runs it to its end, after which the handle no longer
  // counts as running.
  world().Frame();
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_FALSE(world().routines().IsRunning(handle));
}

TEST_F(SchedulingTest, ASchedulerDeactivatesItsObjectAgainAfterEachEnabling) {
  // Event 0 switches the object off when the time is up; the popup test below uses 1, which
  // destroys it.
  scene.Load("Level", R"({ "objects": [ { "name": "Door", "components": [
    { "type": "Scheduler", "scheduler": { "time": 2, "Event": 0 } } ] } ] })");
  engine::GameObject* door = world().Find("Door");
  ASSERT_NE(door, nullptr);
  // Uses up one of the two seconds. Had the remainder been kept across the switch, the count below
  // would be 60, not 120.
  world().RunFrames(60);
  door->SetActive(false);  // someone else switches it off after a second
  door->SetActive(true);
  int frames = 0;
  while (door->activeSelf() && frames < 1000) {
    world().Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 120) << "two real seconds after the new enabling";
}

TEST_F(SchedulingTest, ASchedulerDestroysItsObjectAfterItsTimeEvenWhileTheGameIsFrozen) {
  scene.Load("Level", R"({ "objects": [ { "name": "Popup", "components": [
    { "type": "Scheduler", "scheduler": { "time": 0.5, "Event": 1 } } ] } ] })");
  // A Ref reads false once its object is destroyed, so it can be tested afterwards.
  engine::Ref<engine::GameObject> popup = world().Find("Popup");
  Time::set_timeScale(0.0f);
  // Half a second is 30 frames: 29 stop just short of it, and the next two go past it.
  world().RunFrames(29);
  EXPECT_TRUE(popup);
  world().RunFrames(2);
  EXPECT_FALSE(popup);
  Time::set_timeScale(1.0f);
}

TEST_F(SchedulingTest, AProgressWaitHandsOutValuesBelowOneAndEndsWhenItReachesOne) {
  world().SetFrameTime(0.25f);
  world().Frame();
  std::vector<float> progress;
  bool done = false;
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitCustom{std::make_unique<Tavi::YieldInstruction::WhileLoop>(
        1.0f, [&](float t) { progress.push_back(t); })};
    done = true;
  };
  owner->StartRoutine(routine());
  // Four quarter-second steps fill the second, and the first is counted at the await inside
  // StartRoutine, which leaves three frames.
  EXPECT_EQ(FramesUntil(done), 3);
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
}

TEST_F(SchedulingTest, AProgressWaitOfNoDurationEndsAtOnceAndFollowsScaledTime) {
  world().SetFrameTime(0.25f);
  world().Frame();
  std::vector<float> progress;
  // A coroutine lambda must outlive its routine: its captures live in the closure.
  auto instant = [&]() -> engine::Routine {
    co_await engine::WaitCustom{std::make_unique<Tavi::YieldInstruction::WhileLoop>(
        0.0f, [&](float t) { progress.push_back(t); })};
  };
  owner->StartRoutine(instant());
  EXPECT_EQ(progress, (std::vector<float>{0.0f}));

  // At half speed a one-second wait takes eight quarter-second frames, the first counted when
  // it is awaited.
  Time::set_timeScale(0.5f);
  // Lets a frame pass at the new scale, so that the wait starts with a scaled step of 0.25 * 0.5 =
  // 0.125.
  world().Frame();
  bool done = false;
  auto halfSpeed = [&]() -> engine::Routine {
    co_await engine::WaitCustom{std::make_unique<Tavi::YieldInstruction::WhileLoop>(1.0f, nullptr)};
    done = true;
  };
  owner->StartRoutine(halfSpeed());
  EXPECT_EQ(FramesUntil(done), 7);
  Time::set_timeScale(1.0f);
}
