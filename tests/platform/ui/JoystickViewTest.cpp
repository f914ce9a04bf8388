// The on-screen joystick's picture: a finger on its base moves the knob and reports the stick's
// axes by joystick name, whatever the other fingers do; lifting the finger centres it.
#include <gtest/gtest.h>

#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/JoystickView.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestScenes.h"

using engine::Vec2;

namespace {

// The stick's base is 200 x 200 pixels centred at (150, 810), its knob travels half the radius;
// a jump button sits bottom right.
const std::string kScene = R"({ "objects": [ )" + testing_support::StickCanvas("Player", 0.5f, R"(
      { "name": "Jump", "components": [
          { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
            "anchoredPosition": [-100, 150], "sizeDelta": [140, 140] },
          { "type": "Image" }, { "type": "Button" } ] })") +
                           "] }";

class UiJoystick : public ::testing::Test {
 protected:
  void SetUp() override { ui.Load(kScene); }
  engine::Joystick& player() { return engine::Joystick::Get("Player"); }
  void ExpectAxes(Vec2 want, const char* what) {
    EXPECT_NEAR(player().Horizontal(), want.x, 1e-4f) << what;
    EXPECT_NEAR(player().Vertical(), want.y, 1e-4f) << what;
  }

  ui_testing::UiScene ui;
  const Vec2 center{150, 810};
};

}  // namespace

TEST_F(UiJoystick, ADragOnTheBaseSteersAndLiftingCentres) {
  auto& events = ui.events();
  events.PointerDown(center + Vec2{50, 0});
  ui.world().Frame();
  ExpectAxes({0.5f, 0}, "a touch halfway to the right edge steers half right at once");
  EXPECT_TRUE(player().isDragging());

  events.PointerMove(center + Vec2{0, -60});  // up the screen is up the stick
  ui.world().Frame();
  ExpectAxes({0, 0.6f}, "dragged up");

  events.PointerMove(center + Vec2{300, 300});  // far outside, down and right
  ui.world().Frame();
  ExpectAxes({0.70710678f, -0.70710678f}, "held to the unit circle, the direction kept");
  auto* knob = ui.Get<engine::RectTransform>("Canvas/Stick/Knob");
  EXPECT_NEAR(glm::length(knob->anchoredPosition), 50.0f, 1e-3f)
      << "the knob travels half the radius";
  EXPECT_NEAR(ui.Center("Canvas/Stick/Knob").x, center.x + 35.355f, 0.01f);

  events.PointerUp(center + Vec2{300, 300});
  ui.world().Frame();
  ExpectAxes({0, 0}, "released");
  EXPECT_FALSE(player().isDragging());
  EXPECT_EQ(knob->anchoredPosition, Vec2(0.0f));
}

TEST_F(UiJoystick, OtherFingersTapButtonsWhileTheStickIsHeld) {
  int jumps = 0;
  ui.Get<engine::Button>("Canvas/Jump")->onClick.AddListener([&] { ++jumps; });
  auto& events = ui.events();
  events.PointerDown(center + Vec2{-100, 0}, 1);
  events.Tap(ui.Center("Canvas/Jump"), 2);
  ui.world().Frame();
  EXPECT_EQ(jumps, 1);
  ExpectAxes({-1, 0}, "the stick stays where its finger holds it");

  ui.Object("Canvas/Stick")->SetActive(false);
  ExpectAxes({0, 0}, "a hidden joystick lets go");
  events.PointerMove(center + Vec2{100, 0}, 1);
  ui.world().Frame();
  ExpectAxes({0, 0}, "and no longer follows its old finger");
}
