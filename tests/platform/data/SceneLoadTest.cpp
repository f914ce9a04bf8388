// Scenes and prefabs from JSON text: fields reach components, prefab instances take their
// overrides, references resolve by path, and every kind of bad content is one clear line.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"
#include "platform/data/Resources.h"
#include "tests/support/TempAssets.h"

using engine::GameObject;
using engine::Ref;

namespace {

// The numbers are written out because the scene text gives a mode as a number: "mode": 1 has to
// land on Fly.
enum class Mode { Walk = 0, Fly = 1 };

// Carries one field of each kind the loader has to fill: numbers, a flag, text, a vector, a
// colour, a list, a nested struct and references. The defaults differ from the values the tests
// write, so a field the loader skipped shows up as a failed comparison.
class Tuned : public engine::Component {
  HR_COMPONENT(Tuned)
  struct Data {
    float time = 0.0f;
    Mode mode = Mode::Walk;
    // The visitor receives each field's JSON key with a reference to the field, so it can write
    // the value in place. These strings, not the member names, are what content has to spell;
    // "tim" instead of "time" is reported as an unknown field.
    template <class V>
    void Reflect(V& v) {
      v("time", time);
      v("mode", mode);
    }
  };
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string label;
  engine::Vec3 offset{0.0f};
  engine::Color tint;
  std::vector<int> steps;
  Data data;
  Ref<engine::Transform> target;
  // Points at another component of this same class. The bad-content test aims it at an object that
  // has none, which must fail even though the object itself exists.
  Ref<Tuned> peer;
  template <class V>
  void Reflect(V& v) {
    v("count", count);
    v("speed", speed);
    v("flag", flag);
    v("label", label);
    v("offset", offset);
    v("tint", tint);
    v("steps", steps);
    v("data", data);
    v("target", target);
    v("peer", peer);
  }
};
// Scene text finds the class under "TestTuned", both in "type" and as a key in overrides. A
// reference that fails to find the component is reported with the class name Tuned instead.
HR_REGISTER_COMPONENT(Tuned, "TestTuned")

class Settings : public engine::DataAsset {
 public:
  int maxLevel = 3;
  std::vector<std::string> names;
  // Filled from { "prefab": "Bullet" } rather than from a scene path, since an asset is loaded
  // without any scene around it.
  Ref<GameObject> bullet;
  template <class V>
  void Reflect(V& v) {
    v("maxLevel", maxLevel);
    v("names", names);
    v("bullet", bullet);
  }
};

class SceneLoading : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so one test's files and objects don't
  // reach the next through this member.
  testing_support::SceneFixture scene;
};

}  // namespace

// Sets each field but peer from one scene and reads it back. The target is written as the path
// "/Goal", and since the field is a Ref to a Transform it must end up at that object's transform.
TEST_F(SceneLoading, FieldsOfEveryKindReachTheComponent) {
  scene.Load("S", R"({ "objects": [
    { "name": "Goal", "tag": "Finish", "position": [0, 0, 30] },
    { "name": "Thing", "rotation": [0, 90, 0], "scale": [2, 2, 2], "components": [
      { "type": "TestTuned", "count": 3, "speed": 1.5, "flag": true, "label": "hi",
        "offset": [1, 2, 3], "tint": "#FF8000", "steps": [4, 5, 6],
        "data": { "time": 2, "mode": 1 }, "target": "/Goal" } ] } ] })");
  GameObject* thing = scene.world().Find("Thing");
  auto* t = thing->GetComponent<Tuned>();
  EXPECT_EQ(t->count, 3);
  EXPECT_FLOAT_EQ(t->speed, 1.5f);
  EXPECT_TRUE(t->flag);
  EXPECT_EQ(t->label, "hi");
  EXPECT_EQ(t->offset, engine::Vec3(1, 2, 3));
  // Hex 80 is 128, so green is 128 / 255, about 0.502. The tolerance is there because the channel
  // is stored as a float.
  EXPECT_NEAR(t->tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(t->steps, (std::vector<int>{4, 5, 6}));
  EXPECT_FLOAT_EQ(t->data.time, 2.0f);
  EXPECT_EQ(t->data.mode, Mode::Fly);
  EXPECT_EQ(t->target.get(), scene.world().Find("Goal")->transform());
  EXPECT_TRUE(scene.world().Find("Goal")->CompareTag("Finish"));
  // A turn of 90 degrees about y swings forward from +Z to +X. The result is 1, not 2, so the
  // object's scale of 2 must not stretch the direction.
  EXPECT_NEAR(thing->transform()->forward().x, 1.0f, 1e-5f);
}

// Makes two instances of one prefab and overrides only the left one, so a change that leaked into
// the prefab or into the other instance would show up on the right.
TEST_F(SceneLoading, PrefabInstancesTakeTheirOverrides) {
  scene.WritePrefab("Post", R"({ "description": "a post", "root": { "name": "Post",
    "components": [{ "type": "TestTuned", "count": 1, "target": "/Top" }],
    "children": [{ "name": "Top", "position": [0, 2, 0],
                   "components": [{ "type": "TestTuned", "speed": 1 }] }] } })");
  // Override keys are paths from the instance's root: "." is the root itself and "Top" its child.
  // Under each path come the component's registered name and the fields to replace.
  scene.Load("S", R"({ "objects": [
    { "prefab": "Post", "name": "Left", "position": [-3, 0, 0],
      "overrides": { ".": { "TestTuned": { "count": 5 } }, "Top": { "TestTuned": { "speed": 9 } } } },
    { "prefab": "Post", "name": "Right", "position": [3, 0, 0] } ] })");
  GameObject* left = scene.world().Find("Left");
  GameObject* right = scene.world().Find("Right");
  EXPECT_EQ(left->GetComponent<Tuned>()->count, 5);
  // Right has no overrides, so it keeps the prefab's count of 1 although Left was given 5.
  EXPECT_EQ(right->GetComponent<Tuned>()->count, 1);
  EXPECT_FLOAT_EQ(left->transform()->Find("Top")->gameObject()->GetComponent<Tuned>()->speed, 9);
  // Inside a prefab, "/Top" starts at the prefab's root. The scene has no top-level object called
  // Top, so resolving it from the scene would fail.
  EXPECT_EQ(left->GetComponent<Tuned>()->target.get(), left->transform()->Find("Top"))
      << "a prefab's inner reference points into its own instance";
  // Top has x = 0 locally and its parent stands at x = 3, so the world position is 0 + 3 = 3.
  EXPECT_NEAR(right->transform()->Find("Top")->position().x, 3.0f, 1e-5f);
}

// Feeds the loader one mistake at a time and compares the whole message: the file, the path to the
// offending value, then the problem. The Post prefab is written first because the override case
// needs a prefab that loads but lacks the named child.
TEST_F(SceneLoading, BadContentIsOneLineNamingFilePathAndProblem) {
  scene.WritePrefab("Post", R"({ "root": { "name": "Post", "components": [{ "type": "TestTuned" }] } })");
  struct Case {
    const char* what;
    const char* objects;
    const char* message;
  };
  // Paths count array elements from 0, so the "x" in "steps": [1, "x"] is reported at steps/1. For
  // a misspelt key the path ends in the misspelt key itself.
  const Case cases[] = {
      {"unknown field", R"([{ "name": "A", "components": [{ "type": "TestTuned", "sped": 1 }] }])",
       "scenes/Bad.json: /objects/0/components/0/sped: unknown field"},
      {"wrong type", R"([{ "name": "A", "components": [{ "type": "TestTuned", "speed": "fast" }] }])",
       "scenes/Bad.json: /objects/0/components/0/speed: expected a number, found a string"},
      {"integer expected", R"([{ "name": "A", "components": [{ "type": "TestTuned", "count": 1.5 }] }])",
       "scenes/Bad.json: /objects/0/components/0/count: expected an integer, found a number"},
      {"dangling reference", R"([{ "name": "A", "components": [{ "type": "TestTuned", "target": "/Nobody" }] }])",
       "scenes/Bad.json: /objects/0/components/0/target: no object at '/Nobody'"},
      {"unknown component", R"([{ "name": "A", "components": [{ "type": "Teleporter" }] }])",
       "scenes/Bad.json: /objects/0/components/0/type: unknown component type 'Teleporter'"},
      {"nested struct field", R"([{ "name": "A", "components": [{ "type": "TestTuned", "data": { "tim": 1 } }] }])",
       "scenes/Bad.json: /objects/0/components/0/data/tim: unknown field"},
      {"array element", R"([{ "name": "A", "components": [{ "type": "TestTuned", "steps": [1, "x"] }] }])",
       "scenes/Bad.json: /objects/0/components/0/steps/1: expected an integer, found a string"},
      {"vector size", R"([{ "name": "A", "position": [1, 2] }])",
       "scenes/Bad.json: /objects/0/position: expected an array of 3 numbers, found an array"},
      {"object without name", R"([{ "components": [] }])", "scenes/Bad.json: /objects/0: expected a \"name\""},
      {"unknown object field", R"([{ "name": "A", "colour": 1 }])", "scenes/Bad.json: /objects/0/colour: unknown field"},
      {"missing prefab", R"([{ "prefab": "Tower" }])",
       "scenes/Bad.json: /objects/0/prefab: no prefab 'Tower' (expected prefabs/Tower.json)"},
      {"override of a missing child", R"([{ "prefab": "Post", "overrides": { "Roof": { "TestTuned": {} } } }])",
       "scenes/Bad.json: /objects/0/overrides/Roof: the prefab has no object at 'Roof'"},
      {"reference to a missing component", R"([{ "name": "A", "components": [{ "type": "TestTuned", "peer": "/B" }] }, { "name": "B" }])",
       "scenes/Bad.json: /objects/0/components/0/peer: the object at '/B' has no Tuned"},
  };
  for (const Case& c : cases) {
    // A case holds just the array of objects; the wrapper makes it a full scene, such as {
    // "objects": [{ "name": "A", "colour": 1 }]}. Each round overwrites the same file, so the name
    // in the messages stays the same.
    scene.WriteScene("Bad", std::string(R"({ "objects": )") + c.objects + "}");
    try {
      scene.LoadExisting("Bad");
      // Reached only when the load didn't throw. Comparing the expected message with an empty
      // string is bound to fail, and it prints the message that should have come.
      EXPECT_EQ(std::string(c.message), "") << c.what << ": loaded without complaint";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
    // Several cases name a valid Tuned before or around the mistake. One that stayed in the world
    // would be counted here, and in the rounds after it too.
    EXPECT_EQ(scene.world().FindObjectsOfType<Tuned>(true).size(), 0u)
        << c.what << ": a failed load leaves nothing behind";
  }
}

// The comma after "A" breaks the JSON before any value can be located, so the path is just "/".
// The test searches for the start of the message and leaves the offset and the parser's own
// wording open.
TEST_F(SceneLoading, MalformedJsonNamesTheByteOffset) {
  scene.WriteScene("Broken", R"({ "objects": [ { "name": "A", } ] })");
  try {
    scene.LoadExisting("Broken");
    FAIL() << "loaded a broken file";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("scenes/Broken.json: /: invalid JSON at byte"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(SceneLoading, ConfigAssetsLoadOnceByClassNameWithPrefabReferences) {
  scene.WritePrefab("Bullet", R"({ "root": { "name": "Bullet" } })");
  scene.assets().Write("resources/Settings.json",
                       R"({ "maxLevel": 6, "names": ["Ann", "Bo"], "bullet": { "prefab": "Bullet" } })");
  // The name "Settings" stands for resources/Settings.json, and the template argument decides
  // which class the fields are read into.
  auto* first = engine::Resources::Load<Settings>("Settings");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->maxLevel, 6);
  EXPECT_EQ(first->names, (std::vector<std::string>{"Ann", "Bo"}));
  ASSERT_TRUE(first->bullet);
  EXPECT_EQ(first->bullet->name(), "Bullet");
  // A second load must hand back the same pointer, so whoever loads the asset by this name shares
  // one object.
  EXPECT_EQ(engine::Resources::Load<Settings>("Settings"), first);
  // A file that doesn't exist gives null, while a file that exists with bad content throws, as the
  // Strict asset below does.
  EXPECT_EQ(engine::Resources::Load<Settings>("Missing"), nullptr);

  // maxLevel is valid here, but "level" is not a key that Settings reflects. One unknown key is
  // enough to reject the whole asset.
  scene.assets().Write("resources/Strict.json", R"({ "maxLevel": 2, "level": 3 })");
  EXPECT_THROW(engine::Resources::Load<Settings>("Strict"), engine::ContentError);
}
