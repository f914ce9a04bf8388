// The aspect camera on screens of several shapes: narrower than the 960 x 1600 reference it
// comes forward along its local z (at most depth), as wide or wider it stays put; the level
// camera's follow offset is taken from the shifted place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraAspect3D.h"
#include "camera/CameraController.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "tests/support/GameWorld.h"

namespace {

const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider" }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] },
  { "name": "Rig", "position": [3, 0, 0], "children": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -8],
      "components": [{ "type": "Camera" }, { "type": "CameraAspect3D"%FIELDS% },
                     { "type": "CameraController" }, { "type": "FirstPersonController" }] } ] } ] })";

class CameraAspect3DTest : public ::testing::Test {
 protected:
  ~CameraAspect3DTest() override { engine::Screen::SetSize(540, 960); }
  CameraAspect3D* Load(int width, int height, const std::string& fields = "") {
    engine::Screen::SetSize(width, height);
    std::string text = kLevel;
    text.replace(text.find("%FIELDS%"), 8, fields);
    game.LoadText("Level", text);
    return engine::FindObjectOfType<CameraAspect3D>();
  }
  testing_support::GameWorld game;
};

}  // namespace

TEST_F(CameraAspect3DTest, NarrowerScreensPullTheCameraForwardWiderOnesLeaveIt) {
  struct Row {
    int width, height;
    const char* fields;
    float shift;  // metres along the local z
  };
  const std::vector<Row> rows = {
      {1080, 2340, "", 5.0f * (0.6f - 1080.0f / 2340.0f)},  // a tall phone: ≈ 0.69
      {540, 960, "", 5.0f * (0.6f - 0.5625f)},              // the headless default
      {720, 1600, "", 5.0f * (0.6f - 0.45f)},
      {960, 1600, "", 0.0f},   // the reference itself
      {1200, 1600, "", 0.0f},  // wider portrait
      {1600, 960, "", 0.0f},   // landscape
      {100, 1600, ", \"depth\": 2", 2.0f * (0.6f - 0.0625f)},
      {1080, 2340, ", \"width\": 2000, \"height\": 1000", 5.0f},  // the clamp at 1
      {1080, 2340, ", \"height\": 0", 0.0f},                      // a broken reference: no shift
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) + row.fields);
    CameraAspect3D* aspect = Load(row.width, row.height, row.fields);
    ASSERT_NE(aspect, nullptr);
    EXPECT_FLOAT_EQ(aspect->startZ, -8.0f);
    EXPECT_NE(aspect->Cam.get(), nullptr);
    EXPECT_NEAR(aspect->transform()->localPosition().z, -8.0f + row.shift, 1e-4f);
    EXPECT_FLOAT_EQ(aspect->transform()->localPosition().y, 6.0f) << "only z moves";
  }
}

TEST_F(CameraAspect3DTest, TheFollowKeepsTheShiftedOffset) {
  Load(1080, 2340);
  game.RunSeconds(0.2);
  const CameraController* camera = CameraController::instance.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->startOffset.z, 8.0f - 5.0f * (0.6f - 1080.0f / 2340.0f), 0.02f);
}

TEST_F(CameraAspect3DTest, UpdateAspectFollowsAScreenThatChangesShape) {
  CameraAspect3D* aspect = Load(1600, 960);
  EXPECT_NEAR(aspect->transform()->localPosition().z, -8.0f, 1e-4f);
  engine::Screen::SetSize(450, 1000);
  aspect->UpdateAspect();
  EXPECT_NEAR(aspect->transform()->localPosition().z, -8.0f + 5.0f * 0.15f, 1e-4f);
}
