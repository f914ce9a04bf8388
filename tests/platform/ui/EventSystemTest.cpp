// Taps and presses through the event system, headless: the top-most element under the finger
// takes the event, or the nearest control above it; press feedback shows while it is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiActions.h"
#include "tests/platform/ui/UiTestScene.h"

using engine::Button;
using engine::Vec2;

namespace {

// A global, because the action is registered once for the whole program and has no fixture to
// write to. SetUp puts it back to zero, or counts would leak from one test into the next.
int gCounted = 0;
// The variable exists so that the registration runs while the program starts, before a scene can
// name the action. The argument arrives as text: the "7" in the scene adds 7.
const bool kCountAction = engine::UiActions::AddComponentAction<Button>(
    "TestButton.Count", [](Button&, const std::string& by) { gCounted += std::stoi(by); });

// Back is a big button; Front overlaps its right half and has an icon inside it; Cover is a
// plain picture over the left part of Back; Check is a toggle.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" },
      { "type": "Canvas", "referenceResolution": [540, 960] } ],
    "children": [
      { "name": "Back", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [400, 200] },
          { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Front", "components": [
          { "type": "RectTransform", "anchoredPosition": [150, 200], "sizeDelta": [200, 100] },
          { "type": "Image", "color": "#ffcc00" },
          { "type": "Button", "pressedColor": "#808080", "pressedScale": 0.9,
            "onClick": [ { "target": ".", "action": "TestButton.Count", "argument": "7" } ] } ],
        "children": [
          { "name": "Icon", "components": [
              { "type": "RectTransform", "sizeDelta": [40, 40] }, { "type": "Image" } ] },
          { "name": "Caption", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Label", "text": "GO" } ] } ] },
      { "name": "Cover", "components": [
          { "type": "RectTransform", "anchoredPosition": [-150, 200], "sizeDelta": [100, 200] },
          { "type": "Image", "color": [0, 0, 0, 0.5] } ] },
      { "name": "Check", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [80, 80] },
          { "type": "Image" }, { "type": "Toggle", "isOn": false, "graphic": "Mark" } ],
        "children": [ { "name": "Mark", "components": [
            { "type": "RectTransform", "sizeDelta": [50, 50] }, { "type": "Image" } ] } ] }
    ] }
] })";

// Loads the scene for each test and notes button clicks by name in the order they come, so a test
// can check both who was clicked and when. The captured names are string literals, which outlive
// the listeners.
class UiEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    gCounted = 0;
    ui.Load(kScene);
    for (const char* name : {"Back", "Front"}) {
      ui.Get<Button>(std::string("Canvas/") + name)->onClick.AddListener([this, name] {
        clicks.push_back(name);
      });
    }
  }
  // Runs a frame after the tap, so that its effects are in place before the test looks.
  void TapAt(Vec2 p) {
    ui.events().Tap(p);
    ui.world().Frame();
  }

  ui_testing::UiScene ui;
  std::vector<std::string> clicks;
  // Screen points (the canvas is 1:1 with the 540 x 960 screen, centre 270, 480).
  const Vec2 overlap{370, 280};   // inside Front and Back
  // Canvas y goes up and screen y down, so a position of (0, 200) is centred at pixel (270, 280).
  // Back thus covers x 70 to 470 and y 180 to 380, Front x 320 to 520 and y 230 to 330, and the
  // cover x 70 to 170. This point is right of the cover and left of Front.
  const Vec2 backOnly{200, 230};  // inside Back only
  const Vec2 covered{130, 280};   // Back under the cover
  const Vec2 empty{20, 900};
};

}  // namespace

TEST_F(UiEvents, ATapReachesTheTopMostButtonOnly) {
  TapAt(overlap);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Front"})) << "Back lies under Front";
  EXPECT_EQ(gCounted, 7) << "the call bound in the scene ran too";

  // Four taps but two clicks: the cover and the empty spot must add nothing, and the icon counts
  // for the button that holds it.
  clicks.clear();
  TapAt(backOnly);
  TapAt(ui.Center("Canvas/Front/Icon"));  // a picture inside the button: the press goes up to it
  TapAt(covered);                         // a picture without a control swallows the tap
  TapAt(empty);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Front"}));

  clicks.clear();
  // The very point that went to Front before now has to reach Back.
  ui.Object("Canvas/Front")->SetActive(false);
  TapAt(overlap);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back"})) << "with Front hidden, Back is on top";
}

TEST_F(UiEvents, AClickNeedsDownAndUpOnTheSameInteractableButton) {
  auto& events = ui.events();
  // The press begins on Front, and the finger slides to Back before it lifts.
  events.PointerDown(overlap);
  events.PointerMove(backOnly);
  events.PointerUp(backOnly);
  ui.world().Frame();
  EXPECT_TRUE(clicks.empty()) << "released over another button: no click for either";

  // The button is disabled but still drawn, so it goes on taking the pointer. Compare the hidden
  // Front in the test above, which lets the tap through.
  ui.Get<Button>("Canvas/Front")->interactable = false;
  TapAt(overlap);
  EXPECT_TRUE(clicks.empty()) << "a disabled button still covers the one below";

  // Two fingers at once, each on its own button.
  ui.Get<Button>("Canvas/Front")->interactable = true;
  // The second argument tells the fingers apart. Clicks happen on release, so Back, let go first,
  // comes first in the list although Front was pressed first.
  events.PointerDown(overlap, 1);
  events.PointerDown(backOnly, 2);
  events.PointerUp(backOnly, 2);
  events.PointerUp(overlap, 1);
  ui.world().Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(UiEvents, APressedButtonShrinksAndDarkensUntilReleased) {
  auto* front = ui.Get<Button>("Canvas/Front");
  auto* face = ui.Get<engine::Image>("Canvas/Front");
  // Taken before the press, as the measure for both the shrunken and the restored size.
  const engine::ScreenRect released = ui.Rect("Canvas/Front");
  ui.events().PointerDown(overlap);
  // The press effect builds up over several frames; ten are enough for it to reach its full amount
  // of 1.
  ui.world().RunFrames(10);
  EXPECT_TRUE(front->isPressed());
  EXPECT_FLOAT_EQ(front->pressAmount(), 1.0f);
  // The pressed colour #808080 has a red of 128 out of 255. The tint is separate from the
  // picture's own colour, which stays #ffcc00.
  EXPECT_NEAR(face->tint().r, 128 / 255.0f, 1e-4f) << "tinted with the pressed colour";
  // 200 pixels become 180. The centre keeps its place because the pivot is in the middle, and the
  // 40-pixel icon goes to 36.
  EXPECT_NEAR(ui.Rect("Canvas/Front").w, released.w * 0.9f, 0.01f);
  EXPECT_NEAR(ui.Rect("Canvas/Front").center().x, released.center().x, 0.01f) << "around its pivot";
  EXPECT_NEAR(ui.Rect("Canvas/Front/Icon").w, 40 * 0.9f, 0.01f) << "its children shrink with it";

  // Released over the same button, so the feedback fades and the one click is counted.
  ui.events().PointerUp(overlap);
  ui.world().RunFrames(10);
  EXPECT_FALSE(front->isPressed());
  EXPECT_FLOAT_EQ(face->tint().r, 1.0f);
  EXPECT_NEAR(ui.Rect("Canvas/Front").w, released.w, 0.01f);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
}

TEST_F(UiEvents, AToggleFlipsAndShowsItsMark) {
  auto* toggle = ui.Get<engine::Toggle>("Canvas/Check");
  auto* mark = ui.Object("Canvas/Check/Mark")->GetComponent<engine::Image>();
  std::vector<bool> values;
  toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
  // The toggle switches the picture component on and off, not its object, so the object can be
  // looked up while the mark is hidden.
  EXPECT_FALSE(mark->enabled()) << "off at start: no mark";
  ui.Tap("Canvas/Check");
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(mark->enabled());
  ui.Tap("Canvas/Check");
  // Two taps have brought the value back to off, so this sets what is already there. The list must
  // keep its two entries.
  toggle->SetIsOn(false);  // no change: no event
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(UiEvents, HitTestsTellWhetherThePointerIsOverTheInterface) {
  EXPECT_TRUE(ui.events().IsPointerOverUI(overlap));
  // A plain picture without a control still counts as interface, just as it swallowed the tap.
  EXPECT_TRUE(ui.events().IsPointerOverUI(covered));
  EXPECT_FALSE(ui.events().IsPointerOverUI(empty));
  // Hits come top-most first. The caption spans all of Front and yet is missing, while the icon,
  // from x 400 to 440, does not reach this point at x 370.
  const auto hits = ui.events().RaycastAll(overlap);
  ASSERT_EQ(hits.size(), 2u) << "the caption lets the pointer through";
  EXPECT_EQ(hits[0]->gameObject()->name(), "Front");
  EXPECT_EQ(hits[1]->gameObject()->name(), "Back");
  // Without an argument the question is about the last pointer position, so the pointer is moved
  // to the empty spot first.
  ui.events().PointerMove(empty);
  ui.world().Frame();
  EXPECT_FALSE(ui.events().IsPointerOverUI()) << "at the mouse's last position";
}

TEST_F(UiEvents, ACallToAnUnknownActionIsAnError) {
  // Adds a call of the kind a scene file binds, next to the listener that SetUp added in code. The
  // unknown name shows when the button is clicked, and it goes to the log instead of stopping the
  // click.
  ui.Get<Button>("Canvas/Back")->onClick.calls.push_back({nullptr, "Nobody.Listens", ""});
  engine::Log::Capture log;
  TapAt(backOnly);
  EXPECT_TRUE(log.Contains("no action 'Nobody.Listens'"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back"})) << "the other listeners still run";
}
