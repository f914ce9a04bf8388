// A label over a contestant holds one world rotation whatever its contestant does.
#include <gtest/gtest.h>

#include "camera/UILookRotation.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

// Both the canvas and the line inside it carry UILookRotation. The line starts yawed by 40
// degrees, so the second test fails if the component leaves it alone.
const char* kScene = R"({ "objects": [
  { "name": "Carrier", "children": [
    { "name": "Tag", "scale": [0.01, 0.01, 0.01], "components": [
      { "type": "RectTransform", "sizeDelta": [300, 60] },
      { "type": "Canvas", "renderMode": 2 },
      { "type": "UILookRotation" } ],
      "children": [ { "name": "Line", "rotation": [0, 40, 0], "components": [
        { "type": "RectTransform" }, { "type": "UILookRotation" } ] } ] } ] } ] })";

}  // namespace

TEST(UILookRotationTest, TheCanvasKeepsItsWorldRotationWhileItsCarrierTurns) {
  testing_support::GameWorld game;
  game.LoadText("Level", kScene);
  engine::Transform* carrier = game.world().Find("Carrier")->transform();
  engine::Transform* tag = game.world().Find("Carrier/Tag")->transform();
  // The scene gives Tag no rotation of its own, so this 20-degree pitch has to come from the
  // component.
  const engine::Quat kept = engine::QuatFromEuler({20.0f, 0.0f, 0.0f});
  for (float yaw : {0.0f, 90.0f, 135.0f, 270.0f}) {
    SCOPED_TRACE(yaw);
    // The 10-degree roll tilts the carrier even in the yaw 0 row. Turning the parent carries the
    // tag along, so frames must run before the check.
    carrier->set_eulerAngles({0.0f, yaw, 10.0f});
    game.RunSeconds(0.05);
    EXPECT_LT(engine::Angle(tag->rotation(), kept), 0.1f);  // degrees
  }
}

TEST(UILookRotationTest, BelowTheCanvasItTurnsTheCanvasAndLiesFlatInIt) {
  testing_support::GameWorld game;
  game.LoadText("Level", kScene);
  game.RunSeconds(0.05);
  engine::Transform* line = game.world().Find("Carrier/Tag/Line")->transform();
  // Identity, w first: the line's local rotation is relative to the canvas, so its authored 40
  // degrees must be gone.
  EXPECT_LT(engine::Angle(line->localRotation(), engine::Quat{1, 0, 0, 0}), 0.01f);
}
