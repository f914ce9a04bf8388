// Where the user interface puts its rectangles: anchors and pivots in canvas units, the canvas
// scaled from its portrait reference to the screen, layout groups and moves made by code.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiTestScene.h"

using engine::ScreenRect;
using engine::Vec2;

namespace {

// A coin counter hung from the top right corner, and a bar stretched along the bottom with a
// button in its middle. Anchored positions have y going up, while the screen rectangles the tests
// compare with have y going down from the top. Along a stretched axis sizeDelta is added to the
// parent's size, so -40 makes the bar 40 units narrower than the canvas.
const char* kMenu = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Coins", "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-20, -20], "sizeDelta": [200, 100] },
          { "type": "Image" } ] },
      { "name": "Bar", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 30], "sizeDelta": [-40, 120] },
          { "type": "Image" } ],
        "children": [
          { "name": "Play", "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                "sizeDelta": [400, 80] },
              { "type": "Image" } ] } ] }
    ] }
] })";

// Compares within a hundredth of a pixel, since scaling leaves rounding errors. The label tells
// which element and screen size failed.
void ExpectRect(const ScreenRect& r, const ScreenRect& want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.w, want.w, 0.01f) << what;
  EXPECT_NEAR(r.h, want.h, 0.01f) << what;
}

}  // namespace

TEST(UiLayout, AnchorsPlaceRectanglesRightOnTwoScreenSizes) {
  struct Case {
    int width, height;
    ScreenRect coins, bar, play;
  };
  // Worked out for the small phone, where one unit is half a pixel: the coins' right edge is at
  // 1080 - 20 = 1060 and their left edge at 860, so x is 430. The bar is 1080 - 40 = 1040 units
  // wide, or 520 pixels, and its top is at 1920 - 30 - 120 = 1770 units, or 885 pixels. The
  // button, 400 by 80 around the bar's centre at (540, 1830), starts at (340, 1790), which is
  // (170, 895).
  const Case cases[] = {
      // The reference layout halved: a 540 x 960 phone.
      {540, 960, {430, 10, 100, 50}, {10, 885, 520, 60}, {170, 895, 200, 40}},
      // A taller phone as wide as the reference: same scale, the bar stays at the bottom.
      {1080, 2340, {860, 20, 200, 100}, {20, 2190, 1040, 120}, {340, 2210, 400, 80}},
  };
  for (const Case& c : cases) {
    ui_testing::UiScene ui(c.width, c.height);
    ui.Load(kMenu);
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    ExpectRect(ui.Rect("Canvas/Coins"), c.coins, "coins, top right, " + size);
    ExpectRect(ui.Rect("Canvas/Bar"), c.bar, "bar stretched along the bottom, " + size);
    ExpectRect(ui.Rect("Canvas/Bar/Play"), c.play, "button centred in the bar, " + size);
  }
}

TEST(UiLayout, TheCanvasFollowsTheScreenAsItsMatchModeSays) {
  struct Case {
    const char* what;
    Vec2 screen;
    engine::Canvas::ScaleMode scaleMode;
    engine::Canvas::ScreenMatchMode match;
    float matchWidthOrHeight, scale;
  };
  using Mode = engine::Canvas::ScreenMatchMode;
  using Scale = engine::Canvas::ScaleMode;
  // The scale comes from two ratios to the 1080 x 1920 reference, width and height. On the tall
  // phone they are 1 and 1.21875, and halfway between is their geometric mean, about 1.104, not
  // the average. On the landscape window they are about 1.778 and 0.5625: Expand takes the smaller
  // so that the whole reference fits, Shrink the larger. Constant pixel size ignores the screen.
  const Case cases[] = {
      {"width, small phone",
       {540, 960},
       Scale::ScaleWithScreenSize,
       Mode::MatchWidthOrHeight,
       0,
       0.5f},
      {"width, tall phone",
       {1080, 2340},
       Scale::ScaleWithScreenSize,
       Mode::MatchWidthOrHeight,
       0,
       1},
      {"height, tall phone",
       {1080, 2340},
       Scale::ScaleWithScreenSize,
       Mode::MatchWidthOrHeight,
       1,
       2340.0f / 1920.0f},
      {"halfway",
       {1080, 2340},
       Scale::ScaleWithScreenSize,
       Mode::MatchWidthOrHeight,
       0.5f,
       std::sqrt(2340.0f / 1920.0f)},
      {"expand, landscape window",
       {1920, 1080},
       Scale::ScaleWithScreenSize,
       Mode::Expand,
       0,
       0.5625f},
      {"shrink, landscape window",
       {1920, 1080},
       Scale::ScaleWithScreenSize,
       Mode::Shrink,
       0,
       1920.0f / 1080.0f},
      {"constant pixel size",
       {1920, 1080},
       Scale::ConstantPixelSize,
       Mode::MatchWidthOrHeight,
       0,
       1},
  };
  // One canvas without a world serves for all rows; the loop sets all three fields each time, so
  // nothing carries over from the row before.
  engine::Canvas canvas;
  for (const Case& c : cases) {
    canvas.uiScaleMode = c.scaleMode;
    canvas.screenMatchMode = c.match;
    canvas.matchWidthOrHeight = c.matchWidthOrHeight;
    EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f) << c.what;
  }
}

TEST(UiLayout, LocalScaleAndMovesByCodeCarryTheElementAndItsChildren) {
  ui_testing::UiScene ui;
  ui.Load(kMenu);
  auto* bar = ui.Object("Canvas/Bar")->transform();
  auto* play = ui.Get<engine::RectTransform>("Canvas/Bar/Play");

  // On an overlay canvas an element's world position is its pivot in screen pixels, y up.
  EXPECT_NEAR(play->worldPosition().x, 270.0f, 0.01f);
  // The button's centre is 895 + 20 = 915 pixels below the top, so with y up it lies 45 above the
  // bottom of the 960-pixel screen.
  EXPECT_NEAR(play->worldPosition().y, 960.0f - 915.0f, 0.01f);
  EXPECT_NEAR(play->transform()->position().x, 270.0f, 0.01f);
  EXPECT_NEAR(play->transform()->position().y, 45.0f, 0.01f);

  // A scale tween on the bar scales it around its pivot (the middle of its bottom edge).
  bar->set_localScale({2, 2, 1});
  ui.world().Frame();
  // The pivot is at pixel (270, 945) and stays there. The width doubles to 1040, so the left edge
  // goes to 270 - 520 = -250, and the height to 120, so the top goes to 825. The button's centre
  // was 30 pixels above the pivot and is now 60 above it, at y 885.
  ExpectRect(ui.Rect("Canvas/Bar"), {-250, 825, 1040, 120}, "bar at double size");
  ExpectRect(ui.Rect("Canvas/Bar/Play"), {70, 845, 400, 80}, "its button grows with it");
  // Back to normal size, or the expected rectangle after the move below would be doubled as well.
  bar->set_localScale({1, 1, 1});

  // Code that moves the Transform moves the element: the move becomes anchoredPosition.
  play->transform()->set_localPosition(play->transform()->localPosition() +
                                       engine::Vec3{100, -20, 0});
  ui.world().Frame();
  EXPECT_FLOAT_EQ(play->anchoredPosition.x, 100.0f);
  EXPECT_FLOAT_EQ(play->anchoredPosition.y, -20.0f);
  // The move is in canvas units with y up: at half scale, 100 right and 20 down are 50 and 10
  // pixels, from (170, 895) to (220, 905).
  ExpectRect(ui.Rect("Canvas/Bar/Play"), {220, 905, 200, 40}, "moved right and down");
  // A second frame without a new move: if the Transform's offset were added again, x would become
  // 200.
  ui.world().Frame();
  EXPECT_FLOAT_EQ(play->anchoredPosition.x, 100.0f) << "a move is taken in once";
}

TEST(UiLayout, LayoutGroupsLineUpTheActiveChildren) {
  ui_testing::UiScene ui;
  // Direction 1 is a column that stretches its rows and grows to fit them; direction 2 is a grid
  // of fixed cells. The list starts with a height of 0, so any height it has later comes from
  // fitContent. One of its rows is inactive and must take up neither space nor a gap.
  ui.Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "List", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "sizeDelta": [600, 0] },
            { "type": "LayoutGroup", "direction": 1, "padding": [10, 10, 20, 20], "spacing": [0, 5],
              "cellSize": [0, 0], "fitContent": true } ],
          "children": [
            { "name": "A", "components": [ { "type": "RectTransform", "sizeDelta": [50, 100] } ] },
            { "name": "Hidden", "active": false,
              "components": [ { "type": "RectTransform", "sizeDelta": [50, 100] } ] },
            { "name": "B", "components": [ { "type": "RectTransform", "sizeDelta": [50, 60] } ] } ] },
        { "name": "Grid", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "sizeDelta": [700, 1000] },
            { "type": "LayoutGroup", "direction": 2, "spacing": [10, 10], "cellSize": [200, 300],
              "childAlignment": 1 } ],
          "children": [
            { "name": "G0", "components": [ { "type": "RectTransform" } ] },
            { "name": "G1", "components": [ { "type": "RectTransform" } ] },
            { "name": "G2", "components": [ { "type": "RectTransform" } ] },
            { "name": "G3", "components": [ { "type": "RectTransform" } ] } ] }
      ] }
  ] })");
  // Canvas units at half scale: the column starts 20 units below the top, 10 from the left.
  ExpectRect(ui.Rect("Canvas/List/A"), {5, 10, 290, 50}, "first row, stretched across");
  // In units, the top is 20 of padding + 100 for A + 5 of spacing = 125, or 62.5 pixels. The width
  // is 600 less 10 on either side, 580 units or 290 pixels; the row's own width of 50 is not used.
  ExpectRect(ui.Rect("Canvas/List/B"), {5, 62.5f, 290, 30}, "second row, after the gap");
  EXPECT_FLOAT_EQ(ui.Get<engine::RectTransform>("Canvas/List")->sizeDelta.y, 20 + 100 + 5 + 60 + 20)
      << "the list grew to hold its rows";

  // Three 200-unit columns fit in 700 units; the block of 620 is centred (alignment upper centre).
  ExpectRect(ui.Rect("Canvas/Grid/G0"), {20, 460, 100, 150}, "first cell");
  // The block leaves (700 - 620) / 2 = 40 units on the left, and a column step is 200 + 10. So the
  // third cell starts at 40 + 420 = 460 units, or 230 pixels. The grid's top is 1920 - 1000 = 920
  // units down, or 460 pixels.
  ExpectRect(ui.Rect("Canvas/Grid/G2"), {230, 460, 100, 150}, "third cell");
  // A fourth column would need 830 units, so this cell wraps. Its row starts 300 + 10 units lower,
  // at 1230, or 615 pixels.
  ExpectRect(ui.Rect("Canvas/Grid/G3"), {20, 615, 100, 150}, "the fourth starts a new row");

  // The inactive row is reached through its parent's transform. The groups line up again in the
  // frame that follows.
  ui.Object("Canvas/List")->transform()->Find("Hidden")->gameObject()->SetActive(true);
  ui.world().Frame();
  // Now 20 + 100 + 5 + 100 + 5 = 230 units lie above B, which is 115 pixels.
  ExpectRect(ui.Rect("Canvas/List/B"), {5, 115, 290, 30}, "the shown row pushes the next down");
}
