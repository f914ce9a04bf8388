// Copies of templates: a deep copy whose references into the copied tree point at the copy,
// while references to anything outside keep their target.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/support/TempAssets.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

// Copies object trees with Instantiate and checks where the references in the copy lead, where the
// copy is placed and whether it is alive. Linker holds single, typed and listed references plus a
// plain number; Reflect names them for the scene JSON to fill. The fixture loads a template with
// references both into its own tree and out to Target, and each test copies it or a prefab and
// compares the result with the world.
class Linker : public engine::Component {
  HR_COMPONENT(Linker)
  Ref<GameObject> inner;
  Ref<Transform> innerTransform;
  Ref<GameObject> outer;
  std::vector<Ref<GameObject>> list;
  float speed = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("inner", inner);
    v("innerTransform", innerTransform);
    v("outer", outer);
    v("list", list);
    v("speed", speed);
  }
};
HR_REGISTER_COMPONENT(Linker, "TestLinker")

class Copies : public ::testing::Test {
 protected:
  void SetUp() override {
    // A path without a leading slash starts at the object holding the component, so Arm/Hand is
    // below Template; /Target starts at the top of the scene.
    scene.Load("S", R"({ "objects": [
      { "name": "Target" },
      { "name": "Template", "position": [1, 2, 3], "components": [
          { "type": "TestLinker", "inner": "Arm/Hand", "innerTransform": "Arm",
            "outer": "/Target", "list": ["Arm", "/Target"], "speed": 7 }],
        "children": [ { "name": "Arm", "position": [0, 1, 0],
                        "children": [ { "name": "Hand" } ] } ] }
    ] })");
    original = scene.world().Find("Template");
  }
  testing_support::SceneFixture scene;
  GameObject* original = nullptr;
};

}  // namespace

TEST_F(Copies, InnerReferencesPointAtTheCopyAndOuterOnesStay) {
  GameObject* copy = engine::Instantiate(*original);
  auto* link = copy->GetComponent<Linker>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->inner.get(), copy->transform()->Find("Arm/Hand")->gameObject());
  EXPECT_EQ(link->innerTransform.get(), copy->transform()->Find("Arm"));
  EXPECT_EQ(link->outer.get(), scene.world().Find("Target"));
  // The list mixes both kinds, so each element has to be redirected or kept on its own.
  EXPECT_EQ(link->list.at(0).get(), copy->transform()->Find("Arm")->gameObject());
  EXPECT_EQ(link->list.at(1).get(), scene.world().Find("Target"));
  EXPECT_FLOAT_EQ(link->speed, 7.0f);
  EXPECT_EQ(copy->name(), "Template(Clone)");
  EXPECT_NE(copy->GetComponent<Linker>(), original->GetComponent<Linker>());
}

TEST_F(Copies, PlacementAtAPointUnderAParentOrWhereTheOriginalWas) {
  GameObject* plain = engine::Instantiate(*original);
  EXPECT_EQ(plain->transform()->position(), engine::Vec3(1, 2, 3));

  GameObject* placed = engine::Instantiate(*original, engine::Vec3(5, 0, 0),
                                           engine::QuatFromEuler({0, 90, 0}));
  EXPECT_NEAR(placed->transform()->position().x, 5.0f, 1e-5f);
  // The child keeps its local offset, turned with the copy.
  const engine::Vec3 arm = placed->transform()->Find("Arm")->position();
  // The turn is about the vertical axis, so Arm's offset of (0, 1, 0) is unchanged and its height
  // is 0 + 1.
  EXPECT_NEAR(arm.y, 1.0f, 1e-5f);

  Transform* parent = scene.world().Find("Target")->transform();
  parent->set_position({10, 0, 0});
  GameObject* child = engine::Instantiate(*original, parent);
  EXPECT_EQ(child->transform()->parent(), parent);
  // The template's local x of 1 is added to the parent's 10.
  EXPECT_NEAR(child->transform()->position().x, 11.0f, 1e-5f) << "local pose kept under parent";
}

TEST_F(Copies, CopiesOfPrefabTemplatesComeAliveWhileTheTemplateStaysDormant) {
  // The prefab must be written before the scene that names it is loaded. Inside it, /Lid is found
  // below the prefab's own root.
  scene.WritePrefab("Crate", R"({ "root": { "name": "Crate", "components": [
      { "type": "TestLinker", "inner": "/Lid" }], "children": [ { "name": "Lid" } ] } })");
  scene.Load("P", R"({ "objects": [ { "name": "Holder", "components": [
      { "type": "TestLinker", "outer": { "prefab": "Crate" } } ] } ] })");
  auto* holder = scene.world().Find("Holder")->GetComponent<Linker>();
  GameObject* prefab = holder->outer.get();
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(prefab->isTemplate());
  EXPECT_FALSE(prefab->isLive());
  GameObject* copy = engine::Instantiate(*prefab);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->GetComponent<Linker>()->inner.get(), copy->transform()->Find("Lid")->gameObject());
  // The two are the holder's component and the copy's; the dormant prefab's would have made three.
  EXPECT_EQ(scene.world().FindObjectsOfType<Linker>().size(), 2u) << "templates are not found";
}
