// The user-interface demo scene, loaded from the game's own assets: it holds every widget, lays
// out inside the screen and answers taps, so it can stand as the menu sample once drawn.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace {

// Loads the demo scene afresh for each test. The scene source has to be set before the scene is
// asked for by name, and the frame afterwards lays the interface out and draws it, so rectangles
// and output can be read in the test body.
class DemoUi : public ::testing::Test {
 protected:
  DemoUi() : world(Settings()) {
    world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(world.assetsDir()));
    world.LoadSceneNow("Demo_UI");
    world.Frame();
  }
  // Static because it is called while the world member is being constructed. The path is joined by
  // placing two string literals side by side, so HATRUSH_SOURCE_DIR must itself be a literal.
  static engine::World::Settings Settings() {
    engine::World::Settings s;
    s.assetsDir = HATRUSH_SOURCE_DIR "/assets";
    return s;
  }
  template <class T>
  size_t Count() {
    return world.FindObjectsOfType<T>().size();
  }
  engine::World world;
};

}  // namespace

// Exact counts are for widgets the scene holds a fixed number of; the others have a lower limit,
// so that adding a label or a picture does not break the test.
TEST_F(DemoUi, HoldsEveryWidget) {
  EXPECT_EQ(Count<engine::Canvas>(), 1u);
  EXPECT_GE(Count<engine::Label>(), 10u);
  EXPECT_GE(Count<engine::Image>(), 10u);
  EXPECT_GE(Count<engine::RawImage>(), 1u);
  EXPECT_GE(Count<engine::Button>(), 5u);
  EXPECT_EQ(Count<engine::Toggle>(), 3u);
  EXPECT_EQ(Count<engine::InputField>(), 1u);
  EXPECT_EQ(Count<engine::ScrollRect>(), 1u);
  EXPECT_GE(Count<engine::RectMask>(), 1u);
  EXPECT_GE(Count<engine::LayoutGroup>(), 1u);
  EXPECT_GE(Count<engine::Outline>(), 5u);
  EXPECT_EQ(Count<engine::JoystickView>(), 2u);
  // An outlined label draws its text twice: the grown contour, then the letters.
  EXPECT_GT(world.GetSystem<engine::UiSystem>().output().rects().size(), 150u);
}

TEST_F(DemoUi, EverythingLiesOnTheScreenAndThePlayButtonAnswers) {
  for (auto* rt : world.FindObjectsOfType<engine::RectTransform>()) {
    // What lies in a scroll view may reach past the screen, as scrolling brings it in.
    if (rt->gameObject()->GetComponentInParent<engine::ScrollRect>()) continue;  // scrolls
    // Comparing rfind from position 0 with 0 tests for a name that starts with "Bubble". These
    // elements and "Hill" are left out of the check, so renaming them in the scene would bring
    // them into it.
    if (rt->gameObject()->name().rfind("Bubble", 0) == 0 || rt->gameObject()->name() == "Hill")
      continue;
    const engine::ScreenRect r = rt->screenRect();
    // Half a pixel of slack on every side allows for rounding when the canvas is scaled.
    EXPECT_GE(r.x, -0.5f) << rt->gameObject()->name();
    EXPECT_GE(r.y, -0.5f) << rt->gameObject()->name();
    EXPECT_LE(r.x + r.w, engine::Screen::width() + 0.5f) << rt->gameObject()->name();
    EXPECT_LE(r.y + r.h, engine::Screen::height() + 0.5f) << rt->gameObject()->name();
  }
  int plays = 0;
  auto* play = world.Find("UI/Play")->GetComponent<engine::Button>();
  play->onClick.AddListener([&] { ++plays; });
  auto& events = world.GetSystem<engine::EventSystem>();
  // Taps the middle of the rectangle as laid out, so the test holds wherever the scene puts the
  // button. It also fails if another element covers that point.
  events.Tap(play->GetComponent<engine::RectTransform>()->screenRect().center());
  world.Frame();
  EXPECT_EQ(plays, 1);
}
