// The four single-instance bases over real scenes loaded from JSON text: which object is the
// instance, what survives scene loads, and what is created or initialised only once.
#include <gtest/gtest.h>

#include "foundation/ManagerSingleton.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/Scripton.h"
#include "foundation/Singleton.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/support/TempAssets.h"

namespace {

// Loads small JSON scenes into a test world and checks which object each kind of singleton hands
// out as its instance. Screen and Manager are components that scenes place by registered type
// name, Service is created by code, and Audio and Missing stand for data assets. The instances sit
// in static slots that outlive a single test, and a new world empties them. Counters raised in the
// overrides show how often waking and initialising really ran.
class Screen : public Tavi::Singleton<Screen> {
  HR_COMPONENT(Screen)
};
// The quoted name is what the "type" entries in the scene texts below must match.
HR_REGISTER_COMPONENT(Screen, "SingletonTestScreen")

int gManagerAwakes = 0;
class Manager : public Tavi::ManagerSingleton<Manager> {
  HR_COMPONENT(Manager)
  void Awake() override {
    // An override hides the base version, so it has to call it for the base to settle which
    // manager stays. The call returns normally on a copy too, so the counter below also rises for
    // it.
    ManagerSingleton::Awake();
    ++gManagerAwakes;
  }
};
HR_REGISTER_COMPONENT(Manager, "SingletonTestManager")

class Service : public Tavi::Scripton<Service> {};

int gInitialisations = 0;
/// A data asset whose simple class name is "Audio".
class Audio : public Tavi::ScriptableSingleton<Audio> {
 public:
  // Differs from the 0.25 in the test's file, so reading 0.25 back proves that the asset was
  // loaded.
  float volume = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("volume", volume);
  }
  void OnInitialized() override {
    ScriptableSingleton::OnInitialized();
    ++gInitialisations;
  }
};

// No test here writes a resource for this class, so loading it finds nothing.
class Missing : public Tavi::ScriptableSingleton<Missing> {};

const char* kSceneWithScreen = R"({ "objects": [
  { "name": "Title", "components": [{ "type": "SingletonTestScreen" }] } ] })";
const char* kSceneWithTwoScreens = R"({ "objects": [
  { "name": "First", "components": [{ "type": "SingletonTestScreen" }] },
  { "name": "Second", "components": [{ "type": "SingletonTestScreen" }] } ] })";
const char* kEmptyScene = R"({ "objects": [ { "name": "Nothing" } ] })";
const char* kSceneWithManager = R"({ "objects": [
  { "name": "Manager", "components": [{ "type": "SingletonTestManager" }] } ] })";

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    // The counters are globals and would otherwise carry over from one test to the next within a
    // process.
    gManagerAwakes = 0;
    gInitialisations = 0;
  }
  testing_support::SceneFixture scene;
};

}  // namespace

TEST_F(SingletonTest, ASceneBoundInstanceIsTheLatestCreatedAndGoesWithItsScene) {
  scene.Load("Home", kSceneWithScreen);
  ASSERT_TRUE(Screen::instance);
  EXPECT_EQ(Screen::instance->gameObject()->name(), "Title");

  scene.Load("Two", kSceneWithTwoScreens);
  // With two in one scene the one listed later wins, and it also replaces the instance of the
  // scene before. ManagerSingleton does the reverse and keeps the first.
  EXPECT_EQ(Screen::instance->gameObject()->name(), "Second");

  scene.Load("Empty", kEmptyScene);
  EXPECT_FALSE(Screen::instance) << "a scene without one leaves only the destroyed instance";
}

TEST_F(SingletonTest, TheFirstManagerStaysAndTheCopyOfTheNextSceneDestroysItself) {
  // Both files are written up front, because B is loaded later by name from within a running
  // frame.
  scene.WriteScene("A", kSceneWithManager);
  scene.WriteScene("B", kSceneWithManager);
  scene.LoadExisting("A");
  Manager* first = Manager::instance.get();
  ASSERT_NE(first, nullptr);

  scene.world().RequestSceneLoad("B");
  scene.world().Frame();  // B loads at the end of this frame; its copy wakes and asks to go
  scene.world().Frame();  // the copy's destruction is carried out
  EXPECT_EQ(Manager::instance.get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_TRUE(first->gameObject()->survivesSceneLoad());
  EXPECT_EQ(gManagerAwakes, 2) << "an override still runs on the copy before it goes";
}

TEST_F(SingletonTest, ACodeCreatedInstanceIsMadeOnceUnderItsDashedName) {
  engine::Log::Capture log;
  Service::Init();
  // The repeat must change nothing: one object and one log line are expected below.
  Service::Init();
  Service* service = Service::instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject()->name(), "----------Service----------");
  EXPECT_EQ(engine::FindObjectsOfType<Service>().size(), 1u);
  EXPECT_TRUE(service->gameObject()->survivesSceneLoad());
  EXPECT_EQ(log.Count(" Initialized."), 1);
  EXPECT_TRUE(log.Contains("<color=#0000ffff>----------Service---------- Initialized.</color>"));

  scene.Load("Empty", kEmptyScene);
  EXPECT_EQ(Service::instance(), service) << "it survives scene loads";
}

TEST_F(SingletonTest, ADataAssetLoadsByItsClassNameAndInitialisesOnce) {
  // Must be written before the first Init, which reads it. The file name follows resourceName(),
  // the class name without its namespace.
  scene.assets().Write("resources/Audio.json", R"({ "volume": 0.25 })");
  engine::Log::Capture log;
  EXPECT_EQ(Audio::resourceName(), "Audio");
  EXPECT_FALSE(Audio::IsInitialized());
  Audio::Init();
  Audio::Init();
  EXPECT_TRUE(Audio::IsInitialized());
  EXPECT_EQ(gInitialisations, 1);
  ASSERT_NE(Audio::instance(), nullptr);
  EXPECT_FLOAT_EQ(Audio::instance()->volume, 0.25f);
  EXPECT_EQ(Audio::instance()->Nickname(), "----------Audio----------");
  EXPECT_EQ(log.Count("<color=#0000ffff>----------Audio---------- Initialized</color>"), 1);
}

TEST_F(SingletonTest, AMissingDataAssetReadsAbsentAndCannotBeInitialised) {
  EXPECT_EQ(Missing::instance(), nullptr);
  // With no asset to load, Init returns without marking the class as initialised.
  Missing::Init();
  EXPECT_FALSE(Missing::IsInitialized());
  EXPECT_EQ(Missing::instance(), nullptr) << "each read tries again";
}

TEST_F(SingletonTest, EveryNewWorldStartsWithEmptySlots) {
  {
    // A second world inside the lifetime of the fixture's own; it ends with this block, and its
    // Screen and Service go with it.
    testing_support::SceneFixture other;
    other.Load("Home", kSceneWithScreen);
    Service::Init();
    EXPECT_TRUE(Screen::instance);
  }
  EXPECT_FALSE(Screen::instance);
  // Capturing starts only here, so the line logged by the Init inside the block is not counted.
  engine::Log::Capture log;
  Service::Init();
  EXPECT_EQ(log.Count(" Initialized."), 1) << "the service of a world that is gone is not reused";
}
