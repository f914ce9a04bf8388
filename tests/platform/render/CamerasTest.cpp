/*
 * Checks how cameras turn world points into pixels and back, and in which order they are chosen
 * and drawn. Each test places cameras in a fresh world on a screen of 540 by 960, so the middle is
 * at 270, 480, and compares results worked out by hand. Screen x grows to the right, y downwards,
 * and z is the depth in front of the camera. No frame is run: the results come straight from the
 * camera calls.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

class Cameras : public ::testing::Test {
 protected:
  void SetUp() override { engine::Screen::SetSize(540, 960); }
  // The new object belongs to the world, so the returned pointer lives as long as the fixture's
  // world does.
  Camera* AddCamera(const char* name, const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
    engine::GameObject* o = world.CreateGameObject(name);
    o->transform()->set_position(position);
    o->transform()->set_eulerAngles(euler);
    return o->AddComponent<Camera>();
  }
  engine::World world;
};

TEST_F(Cameras, APointAheadLandsMidScreenAndRightIsRightAndUpIsUp) {
  Camera* cam = AddCamera("Eye", Vec3(0.0f));
  const Vec3 ahead = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f) << "z is the distance in front";
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 270.0f) << "not mirrored";
  EXPECT_LT(cam->WorldToScreenPoint({0, 1, 10}).y, 480.0f) << "screen y grows downwards";
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";
}

TEST_F(Cameras, TheFieldOfViewSpansTheScreenHeight) {
  Camera* cam = AddCamera("Eye", Vec3(0.0f));
  cam->fieldOfView = 90.0f;
  // At 90 degrees a point as high as it is far sits on the top edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}).y, 0.0f, 1e-2f);
  // The same distance below the axis lands on the bottom edge, so the angle spans the whole height
  // and not half of it.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, -10, 10}).y, 960.0f, 1e-2f);
}

TEST_F(Cameras, ScreenPointsAndRaysGoBothWays) {
  // The camera is moved and turned about two axes, so a conversion that forgot its position or
  // rotation would miss the pixel.
  Camera* cam = AddCamera("Eye", {3, 8, -12}, {30, 20, 0});
  for (const Vec2 pixel : {Vec2(0, 0), Vec2(270, 480), Vec2(500, 100), Vec2(40, 900)}) {
    SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y);
    const engine::Ray ray = cam->ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The distance does not matter: any point on the ray must fall on the pixel the ray came from.
    const Vec3 far = ray.GetPoint(25.0f);
    const Vec3 back = cam->WorldToScreenPoint(far);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
    // The 7 is the depth in front of the camera, not the length along the ray; the two differ away
    // from the middle of the screen.
    const Vec3 onScreen = cam->ScreenToWorldPoint({pixel.x, pixel.y, 7.0f});
    EXPECT_NEAR(cam->WorldToScreenPoint(onScreen).z, 7.0f, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint(onScreen).x, pixel.x, 0.05f);
  }
}

TEST_F(Cameras, AnOrthographicCameraShowsTwiceItsSizeInHeight) {
  Camera* cam = AddCamera("Top", {0, 0, -5});
  cam->orthographic = true;
  // The size is half the visible height: 4 units up reach the top edge. Half the width is 4 * 540
  // / 960 = 2.25 units, which reaches the right edge.
  cam->orthographicSize = 4.0f;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 3}).y, 0.0f, 1e-3f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, -4, 30}).y, 960.0f, 1e-3f) << "size does not shrink";
  EXPECT_NEAR(cam->WorldToScreenPoint({4.0f * 540 / 960, 0, 3}).x, 540.0f, 1e-2f);
  const engine::Ray a = cam->ScreenPointToRay(Vec2(10, 10));
  const engine::Ray b = cam->ScreenPointToRay(Vec2(500, 900));
  EXPECT_NEAR(glm::dot(a.direction, b.direction), 1.0f, 1e-5f) << "parallel rays";
}

TEST_F(Cameras, ARenderTextureCameraMeasuresInTexturePixelsAndItsRect) {
  engine::Texture target(256, 128, true);
  Camera* cam = AddCamera("Studio", Vec3(0.0f));
  cam->set_targetTexture(&target);
  // The rect is in fractions of the texture: it starts at 0.5 * 256 = 128 and is 128 pixels wide.
  // Its centre is 128 + 64 = 192, so points are measured from the texture's edge and not from the
  // rect's.
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_EQ(cam->pixelWidth(), 128);
  EXPECT_EQ(cam->pixelHeight(), 128);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 192.0f, 1e-3f) << "centre of the right half";
}

TEST_F(Cameras, TheMainCameraIsTheTaggedOneElseTheLowestScreenCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* high = AddCamera("High", Vec3(0.0f));
  high->depth = 5;
  Camera* low = AddCamera("Low", Vec3(0.0f));
  low->depth = -1;
  engine::Texture target(64, 64, true);
  Camera* studio = AddCamera("Studio", Vec3(0.0f));
  // The lowest depth of all, but a camera drawing into a texture is passed over while it does so.
  studio->depth = -10;
  studio->set_targetTexture(&target);
  EXPECT_EQ(Camera::main(), low);
  high->gameObject()->set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), high);
  // The tag counts only while the camera is enabled, so the choice falls back to depth.
  high->set_enabled(false);
  EXPECT_EQ(Camera::main(), low);
  // Without its texture it is a screen camera again, and its depth of -10 beats -1.
  studio->set_targetTexture(nullptr);
  EXPECT_EQ(Camera::main(), studio);
}

TEST_F(Cameras, RenderTextureCamerasDrawFirstThenScreenCamerasByDepth) {
  engine::Texture target(64, 64, true);
  Camera* overlay = AddCamera("Overlay", Vec3(0.0f));
  overlay->depth = 2;
  Camera* world3d = AddCamera("World", Vec3(0.0f));
  world3d->depth = 0;
  Camera* studio = AddCamera("Studio", Vec3(0.0f));
  // The highest depth and the last one added, yet it must come first, so neither depth nor the
  // order of creation decides for texture cameras.
  studio->depth = 9;
  studio->set_targetTexture(&target);
  const std::vector<Camera*> expected = {studio, world3d, overlay};
  EXPECT_EQ(Camera::allCameras(), expected);
}

TEST_F(Cameras, ABadClearFlagsValueIsReportedAndTheSkyDrawn) {
  engine::GameObject* o = world.CreateGameObject("Odd");
  // The object is inactive while the component is added, so the bad value is in place before the
  // camera starts up. The check and the message come when the object is activated.
  o->SetActive(false);
  auto* cam = o->AddComponent<Camera>();
  cam->clearFlags = static_cast<Camera::ClearFlags>(7);
  engine::Log::Capture log;
  o->SetActive(true);
  EXPECT_TRUE(log.Contains("Camera 'Odd': clearFlags 7 is not 0 (sky)")) << log.text();
  EXPECT_EQ(cam->clearFlags, Camera::ClearFlags::Skybox);
}

}  // namespace
