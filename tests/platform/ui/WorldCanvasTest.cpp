// Canvases in the world (name labels over contestants): drawn facing the viewer at the point
// the main camera sees them, smaller when farther, not at all when behind the camera, and
// under the screen's own interface.
#include <gtest/gtest.h>

#include "platform/render/DrawList2D.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

// Each label canvas is 200 x 50 units at scale 0.01, so 2 m by 0.5 m in the world. The eye stands
// at z = -10: Near is 10 m ahead, Far 30 m ahead and Behind 10 m at its back. Each Tag stretches
// over its whole canvas, so the image's rectangle gives the canvas's drawn size, and its own
// colour tells it apart in the draw list.
const char* kScene = R"({ "objects": [
  { "name": "Eye", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "fieldOfView": 60 } ] },
  { "name": "Near", "position": [0, 0, 0], "scale": [0.01, 0.01, 0.01], "components": [
      { "type": "RectTransform", "sizeDelta": [200, 50] },
      { "type": "Canvas", "renderMode": 2 } ],
    "children": [ { "name": "Tag", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#ff0000" } ] } ] },
  { "name": "Far", "position": [3, 0, 20], "scale": [0.01, 0.01, 0.01], "components": [
      { "type": "RectTransform", "sizeDelta": [200, 50] },
      { "type": "Canvas", "renderMode": 2 } ],
    "children": [ { "name": "Tag", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#00ff00" } ] } ] },
  { "name": "Behind", "position": [0, 0, -20], "scale": [0.01, 0.01, 0.01], "components": [
      { "type": "RectTransform", "sizeDelta": [200, 50] },
      { "type": "Canvas", "renderMode": 2 } ],
    "children": [ { "name": "Tag", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#0000ff" } ] } ] },
  { "name": "Hud", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [ { "name": "Bar", "components": [
      { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image", "color": "#ffffff" } ] } ] }
] })";

// Colours are compared exactly, which works because the scene uses only channels of 0 or 1. The
// first match wins; order receives its index in the list and keeps its old value when nothing
// matches.
const engine::DrawRect2D* Find(const engine::DrawList2D& list, float red, float green, float blue,
                               int* order = nullptr) {
  int i = 0;
  for (const auto& r : list.rects()) {
    if (r.color.r == red && r.color.g == green && r.color.b == blue) {
      if (order) *order = i;
      return &r;
    }
    ++i;
  }
  return nullptr;
}

}  // namespace

TEST(WorldCanvases, FaceTheViewerAtTheirProjectedPlaceSizedByDistance) {
  ui_testing::UiScene scene;
  scene.Load(kScene);
  const engine::DrawList2D& list = scene.ui().output();
  int nearAt = -1, farAt = -1, hudAt = -1;
  const auto* nearTag = Find(list, 1, 0, 0, &nearAt);
  const auto* farTag = Find(list, 0, 1, 0, &farAt);
  const auto* hud = Find(list, 1, 1, 1, &hudAt);
  ASSERT_NE(nearTag, nullptr);
  ASSERT_NE(farTag, nullptr);
  ASSERT_NE(hud, nullptr);
  // Behind is as far from the eye as Near, so only the side it lies on can keep it out.
  EXPECT_EQ(Find(list, 0, 0, 1), nullptr) << "a label behind the camera is not drawn";

  // The near label sits on the screen's centre: 2 m wide at 10 m under a 60 degree view.
  EXPECT_NEAR(nearTag->x + nearTag->w / 2, 270.0f, 1.0f);
  EXPECT_NEAR(nearTag->y + nearTag->h / 2, 480.0f, 1.0f);
  // Half the screen's height, 480 pixels, covers 10 * tan(30°) = 5.77 m at the near label's
  // distance. That is about 83 pixels a metre, so the 2 m label is about 166 pixels wide and the
  // far one about 55.
  const float pixelsPerMetre = 480.0f / (10.0f * std::tan(glm::radians(30.0f)));
  EXPECT_NEAR(nearTag->w, 2.0f * pixelsPerMetre, 2.0f);
  EXPECT_NEAR(farTag->w, nearTag->w / 3.0f, 2.0f) << "three times as far, a third as wide";
  EXPECT_GT(farTag->x, nearTag->x) << "the far label stands to the right";
  // The indexes stand for drawing order: a smaller one is drawn earlier and ends up underneath.
  EXPECT_LT(farAt, nearAt) << "farther labels are drawn first";
  EXPECT_LT(nearAt, hudAt) << "the screen's interface covers labels in the world";
}
