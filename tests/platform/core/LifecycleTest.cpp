// The order of lifecycle calls, and how objects come and go: scenes loaded from JSON text,
// copies and destruction during Update, activation, references and scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/support/TempAssets.h"

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// Checks when the world calls components and when objects appear and vanish. Recorder appends each
// call it receives to this shared list; a test loads a scene, runs frames and compares the list
// with the exact expected order. Take returns the list and empties it, so calls a test is not
// interested in, such as those of the load, have to be taken out before the step under test. Other
// small components count calls, copy and destroy during Update, or survive a scene load.
std::vector<std::string> gCalls;

/// Writes every lifecycle call it receives as "<object>.<call>".
class Recorder : public engine::Component {
  HR_COMPONENT(Recorder)
  std::string label;
  int counter = 0;
  template <class V>
  void Reflect(V& v) {
    v("label", label);
    v("counter", counter);
  }
  // A copy keeps the label but gets a new name, so labelled originals and copies write the same
  // entries.
  std::string Who() const { return label.empty() ? gameObject()->name() : label; }
  void Awake() override { gCalls.push_back(Who() + ".Awake"); }
  void OnEnable() override { gCalls.push_back(Who() + ".OnEnable"); }
  void Start() override { gCalls.push_back(Who() + ".Start"); }
  void Update() override { gCalls.push_back(Who() + ".Update"); }
  void LateUpdate() override { gCalls.push_back(Who() + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(Who() + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(Who() + ".OnDestroy"); }
};
HR_REGISTER_COMPONENT(Recorder, "TestRecorder")

/// Counts the one per-frame call its class overrides.
class LateCounter : public engine::Component {
  HR_COMPONENT(LateCounter)
  int lateUpdates = 0;
  // Only LateUpdate is overridden here, which the frame phase test relies on.
  void LateUpdate() override { ++lateUpdates; }
};
HR_REGISTER_COMPONENT(LateCounter, "TestLateCounter")

/// A class below it without a registration of its own, overriding another call.
class UpdateCounter : public LateCounter {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

/// During its first Update copies a template and destroys a victim.
class CopyAndDestroy : public engine::Component {
  HR_COMPONENT(CopyAndDestroy)
  Ref<GameObject> templateObject;
  Ref<GameObject> victim;
  bool done = false;
  template <class V>
  void Reflect(V& v) {
    v("templateObject", templateObject);
    v("victim", victim);
  }
  // Runs its work once. The entries written around the two calls show which lifecycle calls happen
  // inside Instantiate and Destroy and which come later.
  void Update() override {
    if (done) return;
    done = true;
    gCalls.push_back("copy");
    engine::Instantiate(*templateObject);
    gCalls.push_back("destroy");
    engine::Destroy(victim.get());
    gCalls.push_back("after destroy");
  }
};
HR_REGISTER_COMPONENT(CopyAndDestroy, "TestCopyAndDestroy")

/// Marks its object to survive scene loads when it awakes.
class Survivor : public engine::Component {
  HR_COMPONENT(Survivor)
  int awakeCount = 0;
  int value = 0;
  void Awake() override {
    // Counts instead of setting a flag, so a second Awake after a scene load would show.
    ++awakeCount;
    engine::DontDestroyOnLoad(gameObject());
  }
};
HR_REGISTER_COMPONENT(Survivor, "TestSurvivor")

std::vector<std::string> Take() {
  std::vector<std::string> out;
  // Swapping with the empty vector hands over the entries and clears the list in one step.
  out.swap(gCalls);
  return out;
}

class Lifecycle : public ::testing::Test {
 protected:
  // The list is global and outlives each test, so entries of an earlier one must go.
  void SetUp() override { gCalls.clear(); }
  testing_support::SceneFixture scene;
};

// A1 sits below A, so the expected order A, A1, B shows a parent before its child and a whole tree
// before the next object.
const char* kTwoObjects = R"({
  "objects": [
    { "name": "A", "components": [{ "type": "TestRecorder" }],
      "children": [{ "name": "A1", "components": [{ "type": "TestRecorder" }] }] },
    { "name": "B", "components": [{ "type": "TestRecorder" }] }
  ]
})";

}  // namespace

TEST_F(Lifecycle, SceneLoadAwakesAndEnablesEachObjectThenStartsBeforeTheFirstUpdate) {
  scene.Load("S", kTwoObjects);
  // Each object is awake and enabled before the next one awakes; no Start has run yet.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                                              "B.Awake", "B.OnEnable"}));
  scene.world().Frame();
  // Each phase finishes for all objects before the next begins.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A1.Start", "B.Start", "A.Update",
                                              "A1.Update", "B.Update", "A.LateUpdate",
                                              "A1.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, CopiesMadeDuringUpdateAwakeAtOnceAndStartNextFrame_DestroyWaitsForFrameEnd) {
  scene.Load("S", R"({
    "objects": [
      { "name": "Driver", "components": [
          { "type": "TestCopyAndDestroy", "templateObject": "/Template", "victim": "/Victim" }] },
      { "name": "Template", "components": [{ "type": "TestRecorder", "label": "T" }] },
      { "name": "Victim", "components": [{ "type": "TestRecorder", "label": "V" }] }
    ]
  })");
  // Drops the Awake and OnEnable entries of the load.
  Take();
  scene.world().Frame();
  // Driver comes first in the scene, so its Update runs before those of T and V. The copy awakes
  // inside Instantiate, but its Start is held back. The victim still gets Update and LateUpdate
  // after Destroy and is only disabled and destroyed at the end of the frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "T.Start", "V.Start", "copy", "T.Awake", "T.OnEnable", "destroy",
                        "after destroy", "T.Update", "V.Update",  // the copy waits a frame
                        "T.LateUpdate", "V.LateUpdate", "V.OnDisable", "V.OnDestroy"}));
  scene.world().Frame();
  // The one T.Start is the copy's; the doubled entries come from the original and the copy sharing
  // the label T.
  EXPECT_EQ(Take(), (std::vector<std::string>{"T.Start", "T.Update", "T.Update", "T.LateUpdate",
                                              "T.LateUpdate"}));
  EXPECT_EQ(scene.world().Find("Victim"), nullptr);
  EXPECT_NE(scene.world().Find("Template(Clone)"), nullptr);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheTreeAndReactivatingEnablesWithoutASecondAwake) {
  scene.Load("S", kTwoObjects);
  scene.world().Frame();
  Take();
  GameObject* a = scene.world().Find("A");
  a->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A1.OnDisable"}));
  EXPECT_FALSE(scene.world().Find("B")->GetComponent<Recorder>() == nullptr);
  scene.world().Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.Update", "B.LateUpdate"}));
  a->SetActive(true);
  // Neither Awake nor Start is repeated, only OnEnable.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A1.OnEnable"}));
}

TEST_F(Lifecycle, AnObjectInactiveInTheDataAwakesOnlyWhenFirstActivated) {
  scene.Load("S", R"({ "objects": [
    { "name": "Sleeper", "active": false, "components": [{ "type": "TestRecorder" }] } ] })");
  EXPECT_TRUE(Take().empty());
  // The argument true includes inactive objects in the search.
  GameObject* sleeper = scene.world().FindObjectsOfType<Recorder>(true).at(0)->gameObject();
  sleeper->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdatesOnly) {
  scene.Load("S", kTwoObjects);
  scene.world().Frame();
  Take();
  Recorder* b = scene.world().Find("B")->GetComponent<Recorder>();
  b->set_enabled(false);
  scene.world().Frame();
  // OnDisable comes before the frame's updates, and B is missing from both phases while its object
  // stays active.
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.OnDisable", "A.Update", "A1.Update",
                                              "A.LateUpdate", "A1.LateUpdate"}));
  EXPECT_TRUE(b->gameObject()->activeInHierarchy());
}

TEST_F(Lifecycle, RefReadsAbsentOnceTheDestroyIsCarriedOut) {
  scene.Load("S", kTwoObjects);
  Ref<GameObject> a = scene.world().Find("A");
  // Refers to a component on the child, which is never passed to Destroy itself.
  Ref<Recorder> childRecorder = scene.world().Find("A/A1")->GetComponent<Recorder>();
  engine::Destroy(a.get());
  EXPECT_TRUE(a) << "destruction waits for the end of the frame";
  scene.world().Frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(childRecorder) << "children go with their parent";
}

TEST_F(Lifecycle, DelayedDestroyCountsGameSeconds) {
  scene.Load("S", kTwoObjects);
  Ref<GameObject> b = scene.world().Find("B");
  engine::Destroy(b.get(), 0.5f);
  // At 60 frames per second 29 frames are about 0.483 s, just short of the delay; the 30th reaches
  // 0.5 s.
  scene.world().RunFrames(29);
  EXPECT_TRUE(b);
  scene.world().Frame();
  EXPECT_FALSE(b);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
  scene.Load("S", kTwoObjects);
  scene.world().Frame();
  Take();
  GameObject* b = scene.world().Find("B");
  engine::Destroy(b->GetComponent<Recorder>());
  scene.world().Frame();
  // The component still gets its updates in this frame; its removal comes after LateUpdate.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A1.Update", "B.Update", "A.LateUpdate",
                                              "A1.LateUpdate", "B.LateUpdate", "B.OnDisable",
                                              "B.OnDestroy"}));
  EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene.world().Find("B"), b);
}

TEST_F(Lifecycle, ASceneLoadKeepsSurvivorsWithTheirStateAndDestroysTheRest) {
  scene.WriteScene("First", R"({ "objects": [
    { "name": "Keeper", "components": [{ "type": "TestSurvivor" }] },
    { "name": "Local", "components": [{ "type": "TestRecorder" }] } ] })");
  scene.WriteScene("Second", R"({ "objects": [ { "name": "Other" } ] })");
  scene.LoadExisting("First");
  Ref<Survivor> keeper = scene.world().Find("Keeper")->GetComponent<Survivor>();
  Ref<Recorder> local = scene.world().Find("Local")->GetComponent<Recorder>();
  // Set after loading and absent from the scene data, so a freshly made Survivor would read 0
  // instead of 42.
  keeper->value = 42;
  Take();

  // Only asks for the load; the scene changes when the frame ends.
  engine::SceneManager::LoadScene("Second");
  EXPECT_TRUE(local) << "the load waits for the end of the frame";
  scene.world().Frame();

  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Second");
  // Must hold before the reference is followed in the next two checks.
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->value, 42);
  EXPECT_EQ(keeper->awakeCount, 1);
  EXPECT_FALSE(local) << "a scene-bound component of the previous scene is gone";
  EXPECT_NE(scene.world().Find("Other"), nullptr);
  const auto calls = Take();
  // Only the presence of this entry matters here, not its place among the others.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Local.OnDestroy"), calls.end());
}

TEST_F(Lifecycle, UnknownSceneNamesAreLoggedAndIgnored) {
  scene.Load("S", kTwoObjects);
  // The capture has to exist before the load is asked for, so that it hears the message.
  engine::Log::Capture log;
  engine::SceneManager::LoadScene("Nowhere");
  scene.world().Frame();
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "S");
}

TEST_F(Lifecycle, PauseAndQuitReachEnabledComponents) {
  // A component type local to the test, added from code without a registration.
  struct Listener : engine::Component {
    std::vector<std::string>* out = nullptr;
    void OnApplicationPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { out->push_back("quit"); }
  };
  std::vector<std::string> heard;
  auto* listener = scene.world().CreateGameObject("L")->AddComponent<Listener>();
  // Both handlers write through this pointer, so it must be set before the first notification.
  listener->out = &heard;
  scene.world().NotifyApplicationPause(true);
  scene.world().NotifyApplicationPause(false);
  scene.world().NotifyApplicationQuit();
  // The second quit is not passed on: the list below holds a single entry for it.
  scene.world().NotifyApplicationQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(scene.world().quitRequested());
}

TEST(FramePhases, EachComponentGetsTheCallsItsClassOverridesAndOnlyWhileEnabled) {
  World world;
  GameObject* o = world.CreateGameObject("o");
  auto* late = o->AddComponent<LateCounter>();
  auto* below = o->AddComponent<UpdateCounter>();
  EXPECT_EQ(late->framePhases(), engine::kLateUpdatePhase);
  // LateUpdate is inherited and Update is its own, so it takes part in both phases.
  EXPECT_EQ(below->framePhases(), engine::kEveryFramePhase) << "an unregistered class below";
  std::vector<LateCounter*> many;
  for (int i = 0; i < 64; ++i)
    many.push_back(world.CreateGameObject("m")->AddComponent<LateCounter>());
  world.RunFrames(3);
  EXPECT_EQ(late->lateUpdates, 3);
  EXPECT_EQ(below->updates, 3);
  EXPECT_EQ(below->lateUpdates, 3);

  // Most of them switched off (their places are compacted away), some on again.
  for (size_t i = 0; i < many.size(); ++i)
    many[i]->set_enabled(false);
  // Every fourth is switched on again, 16 of the 64, so the active ones lie between inactive ones.
  for (size_t i = 0; i < many.size(); i += 4)
    many[i]->set_enabled(true);
  world.RunFrames(2);
  // Those switched on again get 3 + 2 = 5 calls; the rest stay at 3. A component called twice or
  // skipped when places move would break the count.
  for (size_t i = 0; i < many.size(); ++i)
    EXPECT_EQ(many[i]->lateUpdates, i % 4 == 0 ? 5 : 3) << i;
  // The components that were never switched off must not lose a call to the changes around them.
  EXPECT_EQ(late->lateUpdates, 5);
  EXPECT_EQ(below->updates, 5);
}
