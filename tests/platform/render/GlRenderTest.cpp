/*
 * Draws small scenes with the OpenGL backend into an offscreen window of 64 by 64 pixels and
 * checks single pixels, read back from the screen or a texture. A test sets up cameras, meshes and
 * overlay rectangles, calls Draw, and then looks at pixels whose place follows from the camera's
 * size. Row 0 is the top of the picture. The window has to exist before the backend and outlive
 * it; where none can be opened, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/OffscreenWindow.h"

using engine::Color;
using engine::Vec3;

namespace {

// Channels run from 0 to 255; alpha is left out.
struct Rgb {
  int r, g, b;
};

/// A 64 x 64 window drawn by the OpenGL backend; a world whose frames draw into it.
class GlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = rendertest::OpenOffscreenWindow(64, 64, error);
    // The skip ends SetUp before a world exists. TearDown still runs and copes with both pointers
    // being null.
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
    world = std::make_unique<engine::World>();
    renderer().SetBackend(std::make_unique<engine::GlRenderBackend>());
  }
  void TearDown() override {
    // The world goes first, because its backend needs the window's OpenGL context while it cleans
    // up.
    world.reset();
    window.reset();
    rendertest::RestoreScreen();
  }
  engine::RenderSystem& renderer() { return world->GetSystem<engine::RenderSystem>(); }
  engine::Camera* AddCamera(const Vec3& at, const Vec3& euler, float orthoSize = 0.0f) {
    engine::GameObject* o = world->CreateGameObject("Camera");
    o->transform()->set_position(at);
    o->transform()->set_eulerAngles(euler);
    auto* c = o->AddComponent<engine::Camera>();
    // Size 0, the default, means a perspective camera; any larger value makes it orthographic.
    c->orthographic = orthoSize > 0.0f;
    c->orthographicSize = orthoSize;
    return c;
  }
  // The primitive's name also becomes the object's name. Unlit objects show their exact colour,
  // which lets tests compare with a tolerance of 1.
  engine::MeshRenderer* Add(const char* mesh, const Vec3& at, const Vec3& scale, const Color& color,
                            bool lit = true) {
    engine::GameObject* o = world->CreateGameObject(mesh);
    o->transform()->set_position(at);
    o->transform()->set_localScale(scale);
    o->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Primitive(mesh));
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->material()->color = color;
    if (!lit) r->material()->set_shader(engine::Shader::Find("Unlit"));
    return r;
  }
  /// Draws one frame and reads the screen.
  void Draw() {
    world->Frame();
    window->Present();
    int w = 0, h = 0;
    // An ASSERT here leaves only Draw, so the calling test goes on after a failure.
    ASSERT_TRUE(renderer().ReadScreenPixels(screen, w, h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
  }
  Rgb Pixel(int x, int y) const {
    // Four bytes per pixel, row after row: pixel 32, 32 starts at byte (32 * 64 + 32) * 4 = 8320.
    // Draw must have filled the buffer first.
    const uint8_t* p = &screen[(static_cast<size_t>(y) * 64 + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance,
                         const char* what = "") {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }
  // Runs from 0 for black to 765 for white.
  static int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
  std::vector<uint8_t> screen;
};

TEST_F(GlRender, TheSkyFillsTheBackgroundAndSolidColourCamerasClearToTheirColour) {
  auto* settings = world->CreateGameObject("Sky")->AddComponent<engine::RenderSettings>();
  settings->skyColor = Color{0.2f, 0.4f, 0.8f, 1};
  AddCamera({0, 0, 0}, {-90, 0, 0});  // straight up
  Draw();
  // The sky colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.8 gives 204.
  ExpectNear(Pixel(32, 32), {51, 102, 204}, 4);

  world->FindObjectOfType<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::SolidColor;
  world->FindObjectOfType<engine::Camera>()->backgroundColor = Color{1, 0.5f, 0, 1};
  Draw();
  ExpectNear(Pixel(5, 60), {255, 128, 0}, 1);
}

TEST_F(GlRender, UnlitColoursShowAsTheyAreAndPlusXIsOnTheRight) {
  // Size 1 shows two units over 64 pixels, so 32 pixels per unit. The cube at x 0.5 is centred on
  // pixel 32 + 16 = 48.
  AddCamera({0, 0, -5}, {0, 0, 0}, 1.0f);
  Add("Cube", {0.5f, 0, 0}, Vec3(1.0f), {1, 0, 0, 1}, false);
  Add("Cube", {-0.5f, 0, 0}, Vec3(1.0f), {0, 0, 1, 1}, false);
  Draw();
  ExpectNear(Pixel(48, 32), {255, 0, 0}, 1);
  ExpectNear(Pixel(16, 32), {0, 0, 255}, 1);
}

TEST_F(GlRender, TheSunLightsTheGroundAndACubeCastsItsShadowAwayFromTheSun) {
  engine::GameObject* sun = world->CreateGameObject("Sun");
  sun->transform()->set_eulerAngles({60, 0, 0});  // down and towards +Z
  sun->AddComponent<engine::Light>()->shadowStrength = 1.0f;
  // Six units over 64 pixels are about 10.7 pixels per unit, so row 19 is (32 - 19) / 10.7 = 1.2
  // units up the screen.
  AddCamera({0, 10, 0}, {90, 0, 0}, 3.0f);  // looking down, +Z up the screen
  Add("Plane", {0, 0, 0}, Vec3(1.0f), {1, 1, 1, 1});
  // The cube's top is at height 1.5. At 60 degrees light moves 0.58 units sideways per unit of
  // height, so the shadow reaches z = 0.5 + 1.5 * 0.58, about 1.37. Seen from above the cube
  // itself ends at 0.5, so z 1.2 shows shaded ground and not the cube.
  Add("Cube", {0, 1.0f, 0}, Vec3(1.0f), {1, 1, 1, 1});
  Draw();
  const Rgb shade = Pixel(32, 19);  // z = 1.2, behind the cube as seen from the sun
  const Rgb sunny = Pixel(32, 56);  // z = -2.2
  EXPECT_GT(Brightness(sunny), Brightness(shade) + 90);
  EXPECT_GT(Brightness(sunny), 600) << "a white ground in full sun is bright";
}

TEST_F(GlRender, ARenderTextureCameraDrawsIntoItsTextureWhichMaterialsAndTheOverlayShowUpright) {
  engine::Texture portrait(32, 32, true);
  // The studio, far away: a red block in the upper half of its view over green.
  engine::Camera* studio = AddCamera({100, 0, -5}, {0, 0, 0}, 1.0f);
  studio->set_targetTexture(&portrait);
  studio->clearFlags = engine::Camera::ClearFlags::SolidColor;
  studio->backgroundColor = Color{0, 1, 0, 1};
  // The view spans y -1 to 1. The block covers 0 to 1 over the full width, which is the upper half
  // of the picture.
  Add("Cube", {100, 0.5f, 0}, {2, 1, 1}, {1, 0, 0, 1}, false);
  // The screen: a quad showing the portrait fills the left half; the overlay shows it again on
  // the right.
  engine::Camera* main = AddCamera({0, 0, -5}, {0, 0, 0}, 1.0f);
  main->clearFlags = engine::Camera::ClearFlags::SolidColor;
  main->backgroundColor = Color{0, 0, 0, 1};
  // One unit wide and centred at x -0.5, the quad covers x -1 to 0, pixels 0 to 31.
  engine::MeshRenderer* screenQuad = Add("Quad", {-0.5f, 0, 0}, {1, 2, 1}, {1, 1, 1, 1}, false);
  screenQuad->material()->mainTexture = &portrait;
  engine::DrawRect2D card;
  card.x = 32;
  card.w = 32;
  card.h = 64;
  card.texture = &portrait;
  class Painter : public engine::Component {
   public:
    engine::DrawRect2D rect;
    // The rectangle is added during the frame, so it is in the overlay by the time that frame is
    // drawn.
    void LateUpdate() override {
      gameObject()->world()->GetSystem<engine::RenderSystem>().overlay().Add(rect);
    }
  };
  world->CreateGameObject("Hud")->AddComponent<Painter>()->rect = card;
  Draw();

  std::vector<uint8_t> pixels;
  ASSERT_TRUE(renderer().ReadTexturePixels(portrait, pixels));
  ASSERT_EQ(pixels.size(), 32u * 32u * 4u);
  // The texture is 32 wide, so its rows are shorter than the screen's and Pixel cannot be used.
  auto texel = [&](int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * 32 + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  // Red on top in the texture, on the quad and on the card shows that no step turns the picture
  // upside down.
  ExpectNear(texel(16, 4), {255, 0, 0}, 1);
  ExpectNear(texel(16, 28), {0, 255, 0}, 1);
  ExpectNear(Pixel(16, 8), {255, 0, 0}, 2);   // the quad, top
  ExpectNear(Pixel(16, 56), {0, 255, 0}, 2);  // the quad, bottom
  ExpectNear(Pixel(48, 8), {255, 0, 0}, 2);   // the overlay card, top
  ExpectNear(Pixel(48, 56), {0, 255, 0}, 2);  // the overlay card, bottom
}

TEST_F(GlRender, TheOverlayDrawsInOrderRoundsCornersClipsAndTintsGlyphMasks) {
  engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
  cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = Color{0, 0, 0, 1};
  engine::Texture glyph;  // a 4 x 1 mask: covered on the left half, empty on the right
  // Four bytes per texel: two opaque white ones, then two that are empty.
  glyph.SetPixels(4, 1, {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0});
  std::vector<engine::DrawRect2D> rects(4);
  rects[0] = {0, 0, 32, 32, {1, 1, 1, 1}};   // white square, top left
  rects[1] = {16, 0, 32, 32, {1, 0, 0, 1}};  // red square over its right half
  // The corner circle is centred at 36, 12. Pixel 46, 2 is about 14 pixels from it, outside the
  // radius of 12, so the background stays black there. Pixel 17, 1 lies outside the left corner in
  // the same way, over the white square.
  rects[1].cornerRadius = 12;                // with round corners
  rects[2] = {0, 40, 64, 24, {0, 0, 1, 1}};  // a blue band...
  // The band is 64 wide but may draw only where x is below 20, so pixel 10 is blue and pixel 30 is
  // not.
  rects[2].clipX = 0, rects[2].clipY = 40, rects[2].clipW = 20, rects[2].clipH = 24;  // ...clipped
  rects[3] = {40, 40, 24, 24, {1, 1, 0, 1}};  // a yellow glyph
  rects[3].texture = &glyph;
  // The texture supplies only the coverage and the rectangle the colour. Its 24 pixels hold four
  // texels of 6 each, so x 40 to 51 is covered and 52 to 63 is empty.
  rects[3].alphaMask = true;
  rects[3].uv = {0, 0, 1, 1};
  class Painter : public engine::Component {
   public:
    std::vector<engine::DrawRect2D> rects;
    void LateUpdate() override {
      for (const auto& r : rects)
        gameObject()->world()->GetSystem<engine::RenderSystem>().overlay().Add(r);
    }
  };
  world->CreateGameObject("Hud")->AddComponent<Painter>()->rects = rects;
  Draw();
  ExpectNear(Pixel(8, 16), {255, 255, 255}, 1);
  ExpectNear(Pixel(24, 16), {255, 0, 0}, 1, "drawn later, on top");
  ExpectNear(Pixel(46, 2), {0, 0, 0}, 1, "outside the round corner");
  ExpectNear(Pixel(17, 1), {255, 255, 255}, 1, "the white shows through the corner");
  ExpectNear(Pixel(10, 50), {0, 0, 255}, 1);
  ExpectNear(Pixel(30, 50), {0, 0, 0}, 1, "clipped away");
  ExpectNear(Pixel(46, 50), {255, 255, 0}, 1, "the covered half of the glyph");
  ExpectNear(Pixel(58, 50), {0, 0, 0}, 1, "the empty half");
}

TEST_F(GlRender, TheOpenGlBackendMakesTheDrawCallsTheNullBackendCounts) {
  AddCamera({0, 3, -8}, {15, 0, 0});
  for (int i = 0; i < 6; ++i)
    Add(i % 2 ? "Sphere" : "Cube", {i - 3.0f, 0, 0}, Vec3(0.8f), {1, 0.5f, 0, 1});
  Add("Plane", {0, -0.5f, 0}, Vec3(1.0f), {0.4f, 0.8f, 0.3f, 1});
  Draw();
  // The null backend is fed the same pass and overlay the real one has just drawn, so its counts
  // can stand in for the real ones in tests without a window.
  engine::NullRenderBackend counter;
  counter.BeginFrame(64, 64);
  counter.DrawCamera(renderer().BuildPass(*world->FindObjectOfType<engine::Camera>()));
  counter.DrawOverlay(renderer().overlay());
  counter.EndFrame();
  const engine::RenderStats gl = renderer().stats();
  EXPECT_EQ(gl.drawCalls, counter.stats().drawCalls);
  EXPECT_EQ(gl.shadowDrawCalls, counter.stats().shadowDrawCalls);
  // Six shapes and the plane: each object counts once, although it is drawn into the shadows as
  // well.
  EXPECT_EQ(gl.instances, 7);
  EXPECT_EQ(gl.drawCalls, 3 + 1 + 3) << "shadows of three meshes, the sky, three meshes";
}

TEST_F(GlRender, AScreenshotIsThePngOfTheLastFrame) {
  engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
  cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = Color{0.25f, 0.5f, 0.75f, 1};
  Draw();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hatrush-gl-shot.png";
  std::string error;
  ASSERT_TRUE(renderer().SaveScreenshot(file, error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> png;
  ASSERT_TRUE(engine::ReadPngFile(file, w, h, png, error)) << error;
  // Deleted before the checks below, so a wrong pixel leaves no file behind.
  std::filesystem::remove(file);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
  // 0.25 * 255 = 63.75 rounds to 64, 127.5 to 128 and 191.25 to 191. PNG stores pixels without
  // loss, so the values can be compared exactly.
  EXPECT_EQ(png[0], 64);
  EXPECT_EQ(png[1], 128);
  EXPECT_EQ(png[2], 191);
  EXPECT_EQ(png[3], 255);
}

}  // namespace
