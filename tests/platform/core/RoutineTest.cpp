// Routine timing on the virtual clock: the first step runs inside the starting call, waits end
// in the right frame, scaled waits freeze at time scale 0 while real waits run on, and routines
// stop with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using engine::Routine;
using engine::World;

namespace {

/// Frame numbers at which each step of a routine ran.
struct Trace {
  // A frame number appears twice when two steps ran in the same frame, and the list stays empty
  // when no step ran.
  std::vector<uint64_t> frames;
  void Mark() { frames.push_back(engine::Time::frameCount()); }
};

class Host : public engine::Component {};

// The world must be declared before host, because members are initialised in that order and host's
// initialiser creates its object in the world.
class Routines : public ::testing::Test {
 protected:
  Routines() : world(Settings()) {}
  // Static because the constructor calls it before the world member exists.
  static World::Settings Settings() {
    World::Settings s;
    s.frameTime = 0.1f;  // ten frames a second keeps the arithmetic readable
    return s;
  }
  World world;
  Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
};

// The coroutine keeps only a reference, so the Trace must stay alive for as long as a step may
// still run. The same holds for the routines below.
Routine MarkThenWaitFrame(Trace& t) {
  t.Mark();
  co_await engine::NextFrame{};
  t.Mark();
  co_await engine::NextFrame{};
  t.Mark();
}

Routine WaitScaled(Trace& t, double seconds) {
  co_await engine::WaitSeconds{seconds};
  t.Mark();
}

Routine WaitReal(Trace& t, double seconds) {
  co_await engine::WaitRealSeconds{seconds};
  t.Mark();
}

Routine Child(Trace& t) {
  t.Mark();
  co_await engine::NextFrame{};
  t.Mark();
}

Routine Parent(Trace& t) {
  co_await Child(t);
  t.Mark();  // right after the child ends, in the same frame
  co_await engine::EndOfFrame{};
  t.Mark();
}

}  // namespace

// The three marks fall in frame 0, inside StartRoutine, and in frames 1 and 2. The third RunFrames
// step has nothing left to resume, and the finished routine is no longer counted.
TEST_F(Routines, TheFirstStepRunsInsideStartThenOneStepPerFrame) {
  Trace t;
  host->StartRoutine(MarkThenWaitFrame(t));
  EXPECT_EQ(t.frames, (std::vector<uint64_t>{0}));
  world.RunFrames(3);
  EXPECT_EQ(t.frames, (std::vector<uint64_t>{0, 1, 2}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

// A frame adds 0.1 s of real time and 0.1 s times the time scale of scaled time. Half a second
// therefore ends in frame 5 at full speed, while at scale 0.5 each frame adds 0.05 s and the wait
// ends in frame 10, the last one run. At scale 0 a scaled wait makes no progress, so no mark is
// expected.
TEST_F(Routines, WaitsEndInTheFrameTheirTimeIsReached) {
  struct Case {
    const char* what;
    double seconds;
    bool real;
    float timeScale;
    std::vector<uint64_t> expected;  // frames in which the step after the wait ran (10 frames)
  };
  const Case cases[] = {
      {"zero scaled seconds still wait for the next frame", 0.0, false, 1.0f, {1}},
      {"zero real seconds still wait for the next frame", 0.0, true, 1.0f, {1}},
      {"half a scaled second at full speed", 0.5, false, 1.0f, {5}},
      {"half a real second at full speed", 0.5, true, 1.0f, {5}},
      {"half a scaled second at half speed", 0.5, false, 0.5f, {10}},
      {"scaled seconds freeze at time scale 0", 0.3, false, 0.0f, {}},
      {"real seconds run on at time scale 0", 0.3, true, 0.0f, {3}},
  };
  for (const Case& c : cases) {
    // Each row gets its own world, so frame numbers start at 0 again. The time scale is set after
    // the world is built and before the routine begins its wait.
    World w(Settings());
    Host* h = w.CreateGameObject("Host")->AddComponent<Host>();
    engine::Time::set_timeScale(c.timeScale);
    Trace t;
    h->StartRoutine(c.real ? WaitReal(t, c.seconds) : WaitScaled(t, c.seconds));
    w.RunFrames(10);
    EXPECT_EQ(t.frames, c.expected) << c.what;
  }
}

TEST_F(Routines, ConditionAndCustomWaits) {
  int polls = 0;
  bool open = false;
  Trace t;
  // A coroutine lambda keeps its captures in the closure object, not in the coroutine's own frame.
  // The closure must therefore be a named variable that outlives the routine; a temporary would
  // leave the resumed step reading dead captures.
  auto until = [&]() -> Routine {
    co_await engine::WaitUntil([&] {
      ++polls;
      return open;
    });
    t.Mark();
  };
  host->StartRoutine(until());
  // Starting the routine does not poll. Frames 1 to 3 poll and get false, then frame 4 polls a
  // fourth time, gets true and marks.
  world.RunFrames(3);
  open = true;
  world.Frame();
  EXPECT_EQ(t.frames, (std::vector<uint64_t>{4}));
  EXPECT_EQ(polls, 4) << "polled once per frame, starting the frame after";

  // With n = 3 the answers are true, true, false. The first is asked inside StartRoutine while the
  // frame count is 4, the next two in frames 5 and 6, so the mark lands in 6. Frame 7 asks nothing
  // more, which keeps asked at 3.
  struct CountDown : engine::CustomWait {
    int* asked;
    int left;
    CountDown(int* a, int n) : asked(a), left(n) {}
    bool KeepWaiting() override {
      ++*asked;
      return --left > 0;
    }
  };
  int asked = 0;
  Trace c;
  auto custom = [&]() -> Routine {
    co_await engine::WaitCustom(std::make_unique<CountDown>(&asked, 3));
    c.Mark();
  };
  host->StartRoutine(custom());
  EXPECT_EQ(asked, 1) << "a custom wait is asked when it is awaited";
  world.RunFrames(3);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(c.frames, (std::vector<uint64_t>{6}));
}

// The child marks in frame 0 within the start. In frame 1 it marks again and ends, the parent
// marks at once, and the parent's end-of-frame wait finishes in that same frame, which gives 1
// three times.
TEST_F(Routines, AnAwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  Trace t;
  host->StartRoutine(Parent(t));
  EXPECT_EQ(t.frames, (std::vector<uint64_t>{0}));
  world.Frame();
  EXPECT_EQ(t.frames, (std::vector<uint64_t>{0, 1, 1, 1}));
}

TEST_F(Routines, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
  Trace t;
  host->StartRoutine(WaitScaled(t, 0.2));
  host->gameObject()->SetActive(false);
  // The 0.2 s wait would have ended two frames after its start, so five frames are enough to show
  // that it was dropped.
  world.RunFrames(5);
  EXPECT_TRUE(t.frames.empty());
  host->gameObject()->SetActive(true);
  world.RunFrames(5);
  EXPECT_TRUE(t.frames.empty()) << "a stopped routine does not come back on activation";

  host->StartRoutine(WaitScaled(t, 0.2));
  // The test does not use host after this line, since the object that holds it is being destroyed.
  engine::Destroy(host->gameObject());
  world.RunFrames(5);
  EXPECT_TRUE(t.frames.empty());
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Routines, StopByHandleOrAllOfAComponent) {
  Trace a, b;
  auto handle = host->StartRoutine(WaitScaled(a, 0.2));
  host->StartRoutine(WaitScaled(b, 0.2));
  host->StopRoutine(handle);
  world.RunFrames(3);
  EXPECT_TRUE(a.frames.empty());
  EXPECT_EQ(b.frames.size(), 1u);

  // Both traces are reused: a must stay empty and b must stay at the one mark from the first half,
  // so a second mark would show a routine that survived.
  host->StartRoutine(WaitScaled(a, 0.2));
  host->StartRoutine(WaitScaled(b, 0.2));
  host->StopAllRoutines();
  world.RunFrames(3);
  EXPECT_TRUE(a.frames.empty());
  EXPECT_EQ(b.frames.size(), 1u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  Trace t;
  auto selfStop = [&]() -> Routine {
    co_await engine::NextFrame{};
    host->gameObject()->SetActive(false);
    t.Mark();  // the step that stopped it still runs to its next wait
    co_await engine::NextFrame{};
    t.Mark();
  };
  host->StartRoutine(selfStop());
  world.RunFrames(3);
  EXPECT_EQ(t.frames, (std::vector<uint64_t>{1}));
  // The second wait is never resumed, and the stopped routine must not linger in the world's
  // count.
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  engine::Log::Capture log;
  Trace t;
  // The routine object already exists when StartRoutine turns it down. The empty trace shows that
  // creating it runs no step, and the returned handle tests as false.
  EXPECT_FALSE(host->StartRoutine(MarkThenWaitFrame(t)));
  EXPECT_TRUE(t.frames.empty());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, FixedStepsFreezeAtTimeScaleZeroWhileFramesGoOn) {
  struct Stepper : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  // Default settings, not the fixture's 0.1 s frames: 60 frames make one second. The second batch
  // at scale 0 adds a second of unscaled time and 60 frames, but no scaled time and no fixed
  // steps.
  World w;  // 60 frames and 60 fixed steps a second
  auto* s = w.CreateGameObject("S")->AddComponent<Stepper>();
  w.RunFrames(60);
  EXPECT_EQ(s->steps, 60);
  engine::Time::set_timeScale(0.0f);
  w.RunFrames(60);
  EXPECT_EQ(s->steps, 60);
  EXPECT_NEAR(engine::Time::unscaledTime(), 2.0, 1e-6);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-6);
  EXPECT_EQ(engine::Time::frameCount(), 120u);
}
