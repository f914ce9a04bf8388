// A scroll area of twenty rows: dragging and the wheel move the list, it stops or springs back
// at its ends, glides after a flick, and rows outside the view neither draw nor take taps.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestScene.h"

using engine::ScrollRect;
using engine::Vec2;

namespace {

/// The canvas is 1:1 with the screen. The viewport is 400 x 500 pixels around the screen's
/// centre (270, 480); the list holds 20 rows of 100 (2000 in all).
std::string Scene(int movementType) {
  std::string rows;
  // The names Row0 to Row19 are part of the paths by which the tests look the rows up. The comma
  // goes before each row but the first, to keep the JSON valid.
  for (int i = 0; i < 20; ++i) {
    rows += std::string(i ? "," : "") + R"({ "name": "Row)" + std::to_string(i) +
            R"(", "components": [ { "type": "RectTransform", "sizeDelta": [0, 100] },
               { "type": "Image" }, { "type": "Button" } ] })";
  }
  // The list hangs from the view's top edge by its own top (anchors and pivot at y 1), so its
  // anchored y is 0 at the start and grows as later rows come up. Its height of 0 is only a start:
  // fitContent stretches it over the 20 rows.
  return R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "RectTransform" },
        { "type": "Canvas", "referenceResolution": [540, 960] } ],
      "children": [
        { "name": "View", "components": [
            { "type": "RectTransform", "sizeDelta": [400, 500] }, { "type": "Image" },
            { "type": "RectMask" },
            { "type": "ScrollRect", "content": "List", "movementType": )" +
         std::to_string(movementType) + R"(, "scrollSensitivity": 50 } ],
          "children": [
            { "name": "List", "components": [
                { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "sizeDelta": [0, 0] },
                { "type": "LayoutGroup", "direction": 1, "cellSize": [0, 100], "fitContent": true } ],
              "children": [ )" +
         rows + R"( ] } ] } ] } ] })";
}

// Tests call Open first, since scroll and list are null until then. A test may open a second
// scene; both pointers are looked up anew each time, so settings and listeners on scroll belong
// after the Open they are meant for.
class UiScroll : public ::testing::Test {
 protected:
  void Open(ScrollRect::MovementType type) {
    ui.Load(Scene(static_cast<int>(type)));
    scroll = ui.Get<ScrollRect>("Canvas/View");
    list = ui.Get<engine::RectTransform>("Canvas/View/List");
  }
  /// A finger drag from one point to another in steps, one frame each.
  void Drag(Vec2 from, Vec2 to, int steps) {
    // The press gets a frame of its own before the finger moves. The last step has i equal to
    // steps and so ends exactly on the target; the cast keeps i / steps from being an integer
    // division that gives 0 until then.
    ui.events().PointerDown(from);
    ui.world().Frame();
    for (int i = 1; i <= steps; ++i) {
      ui.events().PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      ui.world().Frame();
    }
    ui.events().PointerUp(to);
    ui.world().Frame();
  }
  // Positive when scrolled towards later rows, negative when the list is pulled down past its top.
  float offset() const { return list->anchoredPosition.y; }

  ui_testing::UiScene ui;
  ScrollRect* scroll = nullptr;
  engine::RectTransform* list = nullptr;
  const Vec2 middle{270, 480};
};

}  // namespace

TEST_F(UiScroll, DraggingUpShowsLaterRowsWithoutClickingThem) {
  Open(ScrollRect::MovementType::Clamped);
  // Without this the list would glide on after the release and the exact 300 below would not hold.
  scroll->inertia = false;
  int clicked = 0;
  for (int i = 0; i < 20; ++i) {
    ui.Get<engine::Button>("Canvas/View/List/Row" + std::to_string(i))->onClick.AddListener([&] {
      ++clicked;
    });
  }
  // The view's top is its centre less half its height, 480 - 250 = 230.
  EXPECT_NEAR(ui.Rect("Canvas/View/List/Row0").y, 230.0f, 0.01f)
      << "the list starts at the view's top";

  // Screen y grows downwards, so subtracting moves the finger up. It presses 250 below the list's
  // top, on Row2, whose button must not take the release as a click.
  Drag(middle, middle - Vec2{0, 300}, 6);
  EXPECT_FLOAT_EQ(offset(), 300.0f);
  EXPECT_NEAR(ui.Rect("Canvas/View/List/Row3").y, 230.0f, 0.01f) << "row 3 has come to the top";
  EXPECT_EQ(clicked, 0) << "the drag took the gesture from the row it started on";

  // Rows scrolled out of the view are clipped: they neither catch taps nor draw outside it.
  EXPECT_FALSE(ui.events().IsPointerOverUI(ui.Center("Canvas/View/List/Row0")));
  // With the list moved by 300, Row4 spans 330 to 430 on the screen, well inside the view.
  ui.Tap("Canvas/View/List/Row4");
  EXPECT_EQ(clicked, 1) << "a tap without moving still clicks";
  bool inside = true;
  for (const auto& r : ui.ui().output().rects()) {
    // Rectangles without a clip have no clip width and are passed over; the others must carry the
    // view's top of 230 and height of 500.
    if (r.clipW > 0) inside = inside && r.clipY == 230.0f && r.clipH == 500.0f;
  }
  EXPECT_TRUE(inside) << "every row carries the view's clip";
}

TEST_F(UiScroll, ClampedStopsAtTheEndsElasticSpringsBack) {
  Open(ScrollRect::MovementType::Clamped);
  Drag(middle, middle + Vec2{0, 200}, 4);  // pull down at the top
  EXPECT_FLOAT_EQ(offset(), 0.0f) << "clamped: nothing above the first row";
  // A hundred steps of 50 ask for 5000, far more than the list has, so the clamp decides where it
  // stops.
  ui.events().Wheel({0, -100});  // far down
  ui.world().Frame();
  EXPECT_FLOAT_EQ(offset(), 1500.0f) << "2000 rows' height less the 500 shown";
  // The normalized y runs from 1 at the top to 0 at the bottom, against the direction of the
  // offset.
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-5f) << "at the bottom";

  Open(ScrollRect::MovementType::Elastic);
  // All four moves fall into one frame, 200 pixels down in total, and the finger is still held
  // when the offset is read, so nothing has sprung back yet.
  ui.events().PointerDown(middle);
  for (int i = 1; i <= 4; ++i)
    ui.events().PointerMove(middle + Vec2{0, 50.0f * i});
  ui.world().Frame();
  EXPECT_LT(offset(), -50.0f) << "elastic: pulled past the top";
  EXPECT_GT(offset(), -200.0f) << "but less than the finger went";
  ui.events().PointerUp(middle + Vec2{0, 200});
  ui.world().RunFrames(60);
  EXPECT_NEAR(offset(), 0.0f, 0.5f) << "sprung back within a second";
}

TEST_F(UiScroll, TheWheelScrollsAndAFlickGlidesOn) {
  Open(ScrollRect::MovementType::Clamped);
  std::vector<float> positions;
  scroll->onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p.y); });
  // Wheel is given no position, so the pointer is put over the view first.
  ui.events().PointerMove(middle);
  ui.events().Wheel({0, -2});
  ui.world().Frame();
  EXPECT_FLOAT_EQ(offset(), 100.0f) << "two steps of 50 down";
  ui.events().Wheel({0, 1});
  ui.world().Frame();
  EXPECT_FLOAT_EQ(offset(), 50.0f) << "one step back up";
  // One report for each wheel frame; moving the pointer there reported nothing.
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[1], 1.0f - 50.0f / 1500.0f, 1e-5f);

  // Back to the top, so that the flick of two 100-pixel steps starts from 0 and has room to glide
  // before the clamp at 1500.
  scroll->SetNormalizedPosition({0, 1});
  Drag(middle, middle - Vec2{0, 200}, 2);  // a quick flick
  const float released = offset();
  ui.world().RunFrames(30);
  EXPECT_GT(offset(), released + 50.0f) << "the list glides on after the finger lifts";
  const float later = offset();
  ui.world().RunFrames(300);
  EXPECT_LT(scroll->velocity().y, 1.0f) << "and comes to rest";
  // The 300 frames after the first 30 must add less than those 30 did, which holds only if the
  // speed dies away.
  EXPECT_LT(offset() - later, later - released) << "slowing down";
}
