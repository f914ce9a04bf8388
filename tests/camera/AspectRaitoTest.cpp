// The orthographic framing for the device: the reference format closest to the screen's
// aspect gives the camera its size; ties keep the earlier one and formats with a zero side
// give way to any later one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/AspectRaito.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/support/GameWorld.h"

namespace {

// The arguments follow the field order of AspectFilter: width, height, then the camera size that
// names the chosen format in the tests.
AspectFilter F(float w, float h, float size) {
  return AspectFilter{w, h, size};
}

}  // namespace

TEST(AspectRaitoTest, PicksTheClosestFormat) {
  struct Row {
    std::vector<AspectFilter> filters;
    float screen;
    float orthoSize;
    const char* why;
  };
  // Each format is judged by the distance of its width / height from the screen's. In the first
  // row the screen is about 0.4615, so 0.46 beats 0.5 and 0.56. In the second, 0.5 and 0.6 both
  // lie 0.05 away from 0.55.
  const std::vector<Row> rows = {
      {{F(500, 1000, 1), F(560, 1000, 2), F(460, 1000, 3)}, 1080.0f / 2340.0f, 3, "0.46"},
      {{F(500, 1000, 1), F(600, 1000, 2)}, 0.55f, 1, "a tie keeps the first"},
      {{F(0, 1000, 9), F(900, 1000, 2)}, 0.5f, 2, "a zero side gives way"},
      {{F(500, 0, 9)}, 0.5f, 9, "alone it stays"},
      {{F(600, 1000, 4), F(0, 0, 9)}, 0.5f, 4, "a later zero aspect is far from the screen"},
      {{}, 0.5f, 0, "an empty list"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Best needs only the filters and the aspect passed in, so no world is loaded.
    AspectRaito raito;
    raito.filters = row.filters;
    EXPECT_FLOAT_EQ(raito.Best(row.screen).orthoSize, row.orthoSize);
  }
}

TEST(AspectRaitoTest, FilterTextAndAspect) {
  EXPECT_EQ(F(960, 1600, 5).ToString(), "Width: 960, Height: 1600, Aspect: 0.6");
  EXPECT_FLOAT_EQ(F(0, 1600, 5).Aspect(), 0.0f);
  // A height of zero gives an aspect of 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(F(960, 0, 5).Aspect(), 0.0f);
}

TEST(AspectRaitoTest, AppliesTheSizeToTheCameraOnItsObjectAtStart) {
  // The size has to be set before the camera's start reads it. 1080 / 2340 is about 0.4615,
  // closest to 1125 / 2436 with 0.4618, hence the size 7.
  engine::Screen::SetSize(1080, 2340);
  testing_support::GameWorld game;
  game.LoadText("Menu", R"({ "objects": [
    { "name": "Camera", "components": [
      { "type": "Camera", "orthographic": true },
      { "type": "AspectRaito", "filters": [
        { "width": 1000, "height": 2000, "orthoSize": 6 },
        { "width": 1125, "height": 2436, "orthoSize": 7 },
        { "width": 960, "height": 1600, "orthoSize": 5 } ] } ] } ] })");
  game.RunSeconds(0.05);
  EXPECT_FLOAT_EQ(engine::FindObjectOfType<engine::Camera>()->orthographicSize, 7.0f);
  EXPECT_EQ(AspectRaito::instance.get(), engine::FindObjectOfType<AspectRaito>());
  // The screen size is shared by all tests of the process, so it goes back to the headless
  // default.
  engine::Screen::SetSize(540, 960);
}
