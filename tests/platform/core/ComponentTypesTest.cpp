// Component lookups by class: the cached answers must be the ones dynamic_cast gives, for
// classes, their bases and interfaces that sit at an offset inside the component.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

using engine::Component;
using engine::GameObject;

namespace {

/// An interface that is not the component's first base.
class Numbered {
 public:
  virtual ~Numbered() = default;
  virtual int number() const = 0;
};

class Plain : public Component {
  HR_COMPONENT(Plain)
};
HR_REGISTER_COMPONENT(Plain, "TestPlain")

class WithNumber : public Component, public Numbered {
  HR_COMPONENT(WithNumber)
  int value = 7;
  int number() const override { return value; }
};
HR_REGISTER_COMPONENT(WithNumber, "TestWithNumber")

class MoreNumber : public WithNumber {
 public:
  MoreNumber() { value = 9; }
};

}  // namespace

TEST(ComponentTypes, LookupsAnswerLikeDynamicCastThroughBasesAndInterfaces) {
  engine::World world;
  GameObject* parent = world.CreateGameObject("Parent");
  auto* upper = parent->AddComponent<WithNumber>();
  GameObject* o = world.CreateGameObject("Child", parent->transform());
  auto* plain = o->AddComponent<Plain>();
  auto* more = o->AddComponent<MoreNumber>();
  auto* first = o->AddComponent<WithNumber>();

  // Asked twice: the second answer comes from the cache.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponent<Numbered>(), dynamic_cast<Numbered*>(more));
    EXPECT_EQ(o->GetComponent<Numbered>()->number(), 9);
    EXPECT_EQ(o->GetComponent<WithNumber>(), more) << "a class below counts as the class";
    EXPECT_EQ(o->GetComponent<MoreNumber>(), more);
    EXPECT_EQ(parent->GetComponent<MoreNumber>(), nullptr);
    EXPECT_EQ(parent->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(o->GetComponents<Numbered>(),
              (std::vector<Numbered*>{dynamic_cast<Numbered*>(more), first}));
    EXPECT_EQ(o->GetComponent<engine::Transform>(), o->transform());
    EXPECT_EQ(o->GetComponent<Component>(), o->transform()) << "the transform comes first";
    EXPECT_EQ(o->GetComponentInParent<Plain>(), plain);
    EXPECT_EQ(parent->GetComponentInChildren<MoreNumber>(), more);
    EXPECT_EQ(parent->GetComponentsInChildren<Numbered>().size(), 3u);
    EXPECT_EQ(parent->GetComponentsInChildren<Numbered>().front(), static_cast<Numbered*>(upper));
  }
}
