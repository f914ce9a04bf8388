/*
 * Checks what the render system chooses to draw, mostly by reading the lists of a CameraPass
 * instead of pixels. The fixture provides a world, a fixed screen size and a camera; tests add
 * meshes, materials and lights, then call BuildPass. A pass holds batches for opaque, transparent
 * and shadow drawing, and a batch's first and count select its entries in the pass's instances. A
 * pass is a snapshot, so it has to be built again after a change to the scene. Overlay batching is
 * tested on a draw list alone, and the last test runs whole frames and reads the counters.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

using engine::Color;
using engine::Vec3;

namespace {

/// Puts one rectangle into the overlay every frame, as the user interface would.
class OverlayPainter : public engine::Component {
 public:
  // Adds the rectangle again each frame, since the overlay does not keep it from one frame to the
  // next.
  void LateUpdate() override {
    engine::DrawRect2D r;
    r.w = 50;
    r.h = 20;
    gameObject()->world()->GetSystem<engine::RenderSystem>().overlay().Add(r);
  }
};

class RenderFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Screen is shared by the whole process, so the size is set here and not left to whatever ran
    // before.
    engine::Screen::SetSize(540, 960);
    camera = world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    // The camera is not turned and looks along +z, so an object at z = 0 is 20 metres ahead and
    // one below z = -20 is behind it.
    camera->transform()->set_position({0, 5, -20});
  }
  // The mesh name must be that of a primitive; it also names the object. Without a material the
  // renderer keeps the white default.
  engine::MeshRenderer* Add(const char* mesh, const Vec3& at,
                            engine::Material* material = nullptr) {
    engine::GameObject* o = world.CreateGameObject(mesh);
    o->transform()->set_position(at);
    o->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Primitive(mesh));
    auto* r = o->AddComponent<engine::MeshRenderer>();
    if (material) r->set_sharedMaterial(material);
    return r;
  }
  engine::RenderSystem& renderer() { return world.GetSystem<engine::RenderSystem>(); }

  engine::World world;
  engine::Camera* camera = nullptr;
};

TEST_F(RenderFrames, RenderersOfOneMeshAndTextureAreOneInstancedDrawWhateverTheirColours) {
  for (int i = 0; i < 10; ++i) {
    // Calling material() gives every cube a material of its own, so one draw for all ten shows
    // that batching does not go by material object.
    Add("Cube", {i - 5.0f, 0, 0})->material()->color = Color{i / 10.0f, 0.5f, 0.2f, 1};
  }
  for (int i = 0; i < 5; ++i)
    Add("Sphere", {i - 2.0f, 2, 0});
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  ASSERT_EQ(pass.opaque.size(), 2u);
  uint32_t cubes = 0, spheres = 0;
  // Compares only the start of the name, because a pass may hold a reduced form of the cube mesh
  // instead of the primitive itself.
  for (const auto& b : pass.opaque)
    (b.mesh->name().rfind("Cube", 0) == 0 ? cubes : spheres) = b.count;
  EXPECT_EQ(cubes, 10u);
  EXPECT_EQ(spheres, 5u);
  EXPECT_EQ(pass.instances.size(), 15u);
  int distinctColours = 0;
  // Cube i has a red of i / 10, so the first has none and the other nine run from 0.1 to 0.9. The
  // white spheres count too, which makes nine a lower bound.
  for (const auto& inst : pass.instances)
    distinctColours += inst.color.x > 0.05f ? 1 : 0;
  EXPECT_GE(distinctColours, 9) << "each copy keeps its own colour inside the batch";
}

TEST_F(RenderFrames, ADifferentTextureStartsAnotherDrawButShadowsOnlyCareAboutTheMesh) {
  // The materials are given the addresses of these local textures, so the textures must outlive
  // the pass built below.
  engine::Texture stripes, dots;
  stripes.SetPixels(1, 1, {255, 0, 0, 255});
  dots.SetPixels(1, 1, {0, 255, 0, 255});
  engine::Material* a = engine::Material::Create(engine::Shader::Find("Standard"));
  a->mainTexture = &stripes;
  // Copied from the first material, so the texture is the only difference that can split the draw.
  engine::Material* b = engine::Material::Create(*a);
  b->mainTexture = &dots;
  for (int i = 0; i < 3; ++i)
    Add("Cube", {i * 1.5f, 0, 0}, a);
  for (int i = 0; i < 2; ++i)
    Add("Cube", {i * 1.5f, 2, 0}, b);
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  EXPECT_EQ(pass.opaque.size(), 2u);
  // The three and the two cubes come together as five in one draw, since the texture does not
  // matter for a shadow.
  ASSERT_EQ(pass.shadowCasters.size(), 1u);
  EXPECT_EQ(pass.shadowCasters[0].count, 5u);
}

TEST_F(RenderFrames, WhatIsHiddenDisabledOrOutOfViewIsNotDrawn) {
  // Only this cube should be left; each object after it is ruled out for a different reason.
  Add("Cube", {0, 0, 0});
  Add("Cube", {2, 0, 0})->set_enabled(false);
  Add("Cube", {4, 0, 0})->gameObject()->SetActive(false);
  Add("Cube", {0, 0, -40});  // behind the camera
  // A renderer without a MeshFilter has no mesh to draw and has to be passed over.
  world.CreateGameObject("No filter")->AddComponent<engine::MeshRenderer>();
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  ASSERT_EQ(pass.opaque.size(), 1u);
  EXPECT_EQ(pass.opaque[0].count, 1u);
}

TEST_F(RenderFrames, CurvedThingsThatLookSmallAreDrawnWithFewerTriangles) {
  const engine::Mesh* sphere = engine::Mesh::Primitive("Sphere");
  // coarser() leads from a mesh to its next simpler form and ends in null. The far sphere below
  // needs the second step, so both must exist.
  ASSERT_NE(sphere->coarser(), nullptr);
  ASSERT_NE(sphere->coarser()->coarser(), nullptr);
  EXPECT_LT(sphere->coarser()->indices.size(), sphere->indices.size());
  EXPECT_EQ(engine::Mesh::Primitive("Cube")->coarser(), nullptr) << "nothing to save on a cube";

  Add("Sphere", {0, 5, -14});   // 6 metres away: large on screen
  Add("Sphere", {0, 5, 80});    // 100 metres away: a few pixels
  Add("Sphere", {0, 5, -100});  // behind the camera, but its shadow may still fall in view
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  ASSERT_EQ(pass.opaque.size(), 2u);
  // Sets, because the order of the two batches does not matter here.
  const std::set<const engine::Mesh*> drawn = {pass.opaque[0].mesh, pass.opaque[1].mesh};
  EXPECT_EQ(drawn, (std::set<const engine::Mesh*>{sphere, sphere->coarser()->coarser()}));
  // The sphere behind the camera must not bring in the middle level of detail, which nothing in
  // view uses.
  for (const auto& b : pass.shadowCasters) {
    EXPECT_TRUE(b.mesh == sphere || b.mesh == sphere->coarser()->coarser()) << b.mesh->name();
  }
}

TEST_F(RenderFrames, ABottomIsLeftOutOnlyWhereItIsTurnedAwayFromTheCameraOrTheSun) {
  const engine::Mesh* cube = engine::Mesh::Primitive("Cube");
  const engine::Mesh* hex = engine::Mesh::Primitive("HexPrism");
  ASSERT_NE(cube->withoutBottom(), nullptr);
  // The cube's square bottom is two triangles or 6 indices; the prism's six-cornered one is four
  // triangles or 12 indices.
  EXPECT_EQ(cube->withoutBottom()->indices.size() + 6, cube->indices.size()) << "two triangles";
  ASSERT_NE(hex->withoutBottom(), nullptr);
  EXPECT_EQ(hex->withoutBottom()->indices.size() + 12, hex->indices.size()) << "four triangles";
  EXPECT_EQ(engine::Mesh::Primitive("Sphere")->withoutBottom(), nullptr) << "no flat bottom";
  EXPECT_EQ(engine::Mesh::Primitive("Plane")->withoutBottom(), nullptr);

  engine::Light* sun = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
  // The camera stands at y = 5 looking along +z.
  struct Case {
    const char* what;
    Vec3 at, euler, scale;
    float sunPitch;  // 50: from above, -50: from below
    // The first flag decides the mesh expected in the view, the second the mesh expected in the
    // shadow map; the two are chosen independently.
    bool bottomSeen, bottomLit;
  };
  // Turned by 180 degrees about x, the bottom faces up to both camera and sun. In the eye height
  // case the tile is 0.5 high around y = 5.25, so its bottom lies at exactly y = 5, level with the
  // camera, and on this border it is kept.
  const Case cases[] = {
      {"below the camera", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 50, false, false},
      {"a flat tile below it", {0, 0, 10}, {0, 0, 0}, {4, 0.5f, 4}, 50, false, false},
      {"above the camera", {0, 12, 10}, {0, 0, 0}, {1, 1, 1}, 50, true, false},
      {"upside down below it", {0, 0, 0}, {180, 0, 0}, {1, 1, 1}, 50, true, true},
      {"its bottom edge on at eye height",
       {0, 5.25f, 10},
       {0, 0, 0},
       {4, 0.5f, 4},
       50,
       true,
       false},
      {"lit from below", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, -50, false, true},
  };
  for (const Case& c : cases) {
    sun->transform()->set_rotation(engine::QuatFromEuler({c.sunPitch, -30.0f, 0.0f}));
    engine::MeshRenderer* r = Add("Cube", c.at);
    r->transform()->set_rotation(engine::QuatFromEuler(c.euler));
    r->transform()->set_localScale(c.scale);
    const engine::CameraPass pass = renderer().BuildPass(*camera);
    // Takes the cube out before the next case adds its own, so that each pass sees one cube. The
    // pass already built keeps its batches.
    r->gameObject()->SetActive(false);
    ASSERT_EQ(pass.opaque.size(), 1u) << c.what;
    EXPECT_EQ(pass.opaque[0].mesh, c.bottomSeen ? cube : cube->withoutBottom()) << c.what;
    ASSERT_EQ(pass.shadowCasters.size(), 1u) << c.what;
    EXPECT_EQ(pass.shadowCasters[0].mesh, c.bottomLit ? cube : cube->withoutBottom()) << c.what;
  }
}

TEST_F(RenderFrames, TransparentThingsComeAfterTheOpaqueOnesFarthestFirst) {
  engine::Material* glass = engine::Material::Create(engine::Shader::Find("Standard"));
  glass->transparent = true;
  glass->color = Color{1, 1, 1, 0.5f};
  // The glass is added nearest first, so the expected order cannot come from the order of
  // creation. The cube stands between two spheres of the same material; joining the spheres in one
  // draw would break the order from back to front, hence three batches.
  Add("Sphere", {0, 0, 0}, glass);
  Add("Cube", {0, 0, 10}, glass);
  Add("Sphere", {0, 0, 20}, glass);
  Add("Cube", {3, 0, 0});
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  ASSERT_EQ(pass.transparent.size(), 3u);
  EXPECT_EQ(pass.transparent[0].mesh->name().rfind("Sphere", 0), 0u);
  // The fourth column of the model matrix holds the position, so its z tells which object a batch
  // draws.
  EXPECT_FLOAT_EQ(pass.instances[pass.transparent[0].first].model[3].z, 20.0f);
  EXPECT_FLOAT_EQ(pass.instances[pass.transparent[2].first].model[3].z, 0.0f);
  EXPECT_FLOAT_EQ(pass.instances[pass.transparent[2].first].color.w, 0.5f);
  EXPECT_TRUE(pass.shadowCasters.size() == 1 && pass.shadowCasters[0].count == 1)
      << "transparent things cast no shadows";
}

TEST_F(RenderFrames, RenderersCanStayOutOfTheShadowsAndUnlitMaterialsIgnoreTheSun) {
  Add("Cube", {0, 0, 0})->castShadows = false;
  Add("Plane", {0, -1, 0})->castShadows = false;  // the ground the sign's shadow falls on
  engine::MeshRenderer* sign = Add("Quad", {2, 0, 0});
  // material() makes a copy for the sign first, so the default material shared by the cube and the
  // plane stays lit.
  sign->material()->set_shader(engine::Shader::Find("Unlit"));
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  // Only the quad is left to cast a shadow, which shows that being unlit does not stop a renderer
  // from casting one.
  ASSERT_EQ(pass.shadowCasters.size(), 1u);
  EXPECT_EQ(pass.shadowCasters[0].mesh->name(), "Quad");
  for (const auto& b : pass.opaque) {
    // This value is 1 for lit and 0 for unlit materials. It belongs to the instance, so it is
    // looked up through the batch's first.
    const auto& params = pass.instances[b.first].params;
    EXPECT_FLOAT_EQ(params.z, b.mesh->name() == "Quad" ? 0.0f : 1.0f) << b.mesh->name();
  }
}

TEST_F(RenderFrames, TheFirstLightAndRenderSettingsLightTheScene) {
  Add("Cube", {0, 0, 0});
  engine::CameraPass pass = renderer().BuildPass(*camera);
  EXPECT_TRUE(pass.lighting.shadows) << "a default sun when the scene has no light";
  EXPECT_LT(pass.lighting.sunDirection.y, -0.5f) << "shining down";
  camera->shadows = false;
  EXPECT_FALSE(renderer().BuildPass(*camera).lighting.shadows) << "a camera can do without";
  EXPECT_TRUE(renderer().BuildPass(*camera).shadowCasters.empty());
  // Switched back on, so that the missing shadows further down can only come from the light's own
  // setting.
  camera->shadows = true;

  engine::GameObject* sunObject = world.CreateGameObject("Sun");
  // A pitch of 90 degrees turns the light's direction from +z to straight down, which gives the y
  // of -1 expected below.
  sunObject->transform()->set_eulerAngles({90, 0, 0});
  auto* sun = sunObject->AddComponent<engine::Light>();
  sun->color = Color{1, 0.5f, 0, 1};
  sun->shadows = false;
  auto* sky = world.CreateGameObject("Sky")->AddComponent<engine::RenderSettings>();
  sky->skyColor = Color{0, 0, 1, 1};
  sky->fog = false;
  pass = renderer().BuildPass(*camera);
  EXPECT_NEAR(pass.lighting.sunDirection.y, -1.0f, 1e-5f);
  EXPECT_EQ(pass.lighting.sunColor, (Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(pass.lighting.shadows);
  EXPECT_TRUE(pass.shadowCasters.empty());
  EXPECT_EQ(pass.lighting.skyColor, (Color{0, 0, 1, 1}));
  EXPECT_FALSE(pass.lighting.fog);
}

TEST_F(RenderFrames, TheShadowMapReachesTheFarthestCasterInViewButNoFartherThanTheShadowDistance) {
  Add("Cube", {0, 0, 0});  // 20 metres ahead
  camera->transform()->LookAt({0, 0, 0});
  // Takes a point into the space of the shadow map and asks whether all three coordinates lie
  // between -1 and 1. It does not divide by w, which suits a parallel projection, where w stays 1.
  auto inMap = [](const engine::CameraPass& pass, const Vec3& p) {
    const engine::Vec4 c = pass.lighting.shadowViewProjection * engine::Vec4(p, 1.0f);
    return std::abs(c.x) <= 1.0f && std::abs(c.y) <= 1.0f && std::abs(c.z) <= 1.0f;
  };
  engine::CameraPass pass = renderer().BuildPass(*camera);
  EXPECT_TRUE(inMap(pass, {0, 0, 0}));
  EXPECT_TRUE(inMap(pass, {3, 0, -5}));
  // With one cube 20 metres ahead the map ends not far behind it, so a point 50 metres ahead lies
  // outside.
  EXPECT_FALSE(inMap(pass, {0, 0, 30})) << "nothing out there casts a shadow";

  // The farther cube stretches the map, so its place is now covered.
  Add("Cube", {0, 0, 25});  // 45 metres ahead
  pass = renderer().BuildPass(*camera);
  EXPECT_TRUE(inMap(pass, {0, 0, 25}));
  // This cube would stretch the map again, but the shadow distance stops it, so its place stays
  // outside.
  Add("Cube", {0, 0, 180});  // 200 metres ahead, beyond the default 60
  pass = renderer().BuildPass(*camera);
  EXPECT_FALSE(inMap(pass, {0, 0, 180}));
}

TEST_F(RenderFrames, OnlyCastersWhoseShadowCanFallIntoTheViewAreDrawnIntoTheShadowMap) {
  Add("Cube", {0, 0, 0});  // in view, 20 metres ahead
  engine::MeshRenderer* ground = Add("Plane", {0, -1, 0});
  // The plane reaches 5 metres each way, so this scale makes it reach 50 and leaves ground both
  // ahead of and behind the camera.
  ground->transform()->set_localScale({10, 1, 10});
  ground->castShadows = false;
  // Behind the camera, out of view but inside the shadow map's area.
  Add("Sphere", {0, 5, -25});
  engine::GameObject* sunObject = world.CreateGameObject("Sun");
  sunObject->AddComponent<engine::Light>();
  const engine::Mesh* sphere = engine::Mesh::Primitive("Sphere");
  // Seen from above and lit from above, the cube is drawn without its bottom.
  const engine::Mesh* cube = engine::Mesh::Primitive("Cube")->withoutBottom();
  struct Case {
    const char* what;
    float yaw;  // of a low sun: 0 shines along the view, 180 against it
    bool groundReceives;
    bool sphereCasts;
  };
  // The sphere hangs 6 metres above the ground. Under a sun 15 degrees high its shadow lands 6 /
  // tan(15) = 22.4 metres away: from z = -25 that is about z = -2.6, ahead of the camera, or with
  // the sun turned round about z = -47, behind it.
  const Case cases[] = {
      {"its shadow falls on the ground ahead", 0, true, true},
      {"its shadow falls behind the camera", 180, true, false},
      {"its shadow falls ahead, where nothing in view receives one", 0, false, false},
  };
  for (const Case& c : cases) {
    sunObject->transform()->set_rotation(engine::QuatFromEuler({15, c.yaw, 0}));
    ground->receiveShadows = c.groundReceives;
    const engine::CameraPass pass = renderer().BuildPass(*camera);
    std::set<const engine::Mesh*> meshes;
    for (const engine::DrawBatch& b : pass.shadowCasters)
      meshes.insert(b.mesh);
    // The cube is in view and casts in every case, so a missing sphere cannot be explained by an
    // empty shadow pass.
    EXPECT_TRUE(meshes.count(cube)) << c.what;
    bool drawsSphere = false;
    // Accepts any level of detail of the sphere, since the test asks only whether it casts.
    for (const engine::Mesh* m = sphere; m; m = m->coarser())
      drawsSphere = drawsSphere || meshes.count(m);
    EXPECT_EQ(drawsSphere, c.sphereCasts) << c.what;
  }
}

TEST_F(RenderFrames, WithNothingToCastAShadowTheMapIsNeitherDrawnNorRead) {
  Add("Cube", {0, 0, 0})->castShadows = false;
  // A light has shadows on by default, so the flag checked below can be off only because nothing
  // casts one.
  world.CreateGameObject("Sun")->AddComponent<engine::Light>();
  const engine::CameraPass pass = renderer().BuildPass(*camera);
  EXPECT_TRUE(pass.shadowCasters.empty());
  EXPECT_FALSE(pass.lighting.shadows) << "an earlier frame's map would show";
}

TEST(OverlayBatches, PlainRectanglesJoinTheRunOfAnyTextureAndOnlyAnotherTextureSplitsIt) {
  engine::Texture atlas(8, 8), picture(8, 8);
  engine::DrawList2D list;
  // Adds a rectangle of fixed size; only the texture and the distance field flag differ from call
  // to call.
  auto add = [&list](const engine::Texture* texture, bool field = false) {
    engine::DrawRect2D r;
    r.w = r.h = 10;
    r.texture = texture;
    r.distanceField = field;
    list.Add(r);
  };
  add(nullptr);       // a label's panel...
  add(&atlas, true);  // ...its glyphs...
  add(&atlas, true);
  add(nullptr);  // ...the next panel
  add(&atlas, true);
  add(&picture);  // a picture: another texture
  add(nullptr);
  add(&atlas);
  // Rectangles 0 to 4 form the first batch, although it starts with one that has no texture: it
  // takes on the atlas from the next. The picture and the plain rectangle after it are 5 and 6.
  // The last one uses the atlas again but cannot join the first batch, as it would then be drawn
  // before the picture; it starts at 5 + 2 = 7.
  const std::vector<engine::OverlayBatch> batches = engine::BatchOverlay(list);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].texture, &atlas);
  EXPECT_EQ(batches[0].first, 0u);
  EXPECT_EQ(batches[0].count, 5u);
  EXPECT_EQ(batches[1].texture, &picture);
  EXPECT_EQ(batches[1].count, 2u) << "the plain rectangle after it goes with it";
  EXPECT_EQ(batches[2].texture, &atlas);
  EXPECT_EQ(batches[2].first, 7u);
}

TEST_F(RenderFrames, TheNullBackendCountsTheDrawsOfAFrameAndHoldsNoPixels) {
  Add("Cube", {0, 0, 0});
  Add("Sphere", {2, 0, 0});
  world.CreateGameObject("Hud")->AddComponent<OverlayPainter>();
  engine::Texture portrait(64, 64, true);
  auto* studio = world.CreateGameObject("Studio")->AddComponent<engine::Camera>();
  studio->set_targetTexture(&portrait);
  studio->transform()->set_position({1, 0, -10});
  // Clearing to a plain colour spares this camera the sky draw, so only the main camera adds one
  // to the count.
  studio->clearFlags = engine::Camera::ClearFlags::SolidColor;
  // Three frames are run, yet the numbers below are those of a single frame, so the counters must
  // start again with each frame.
  world.RunFrames(3);
  const engine::RenderStats s = renderer().stats();
  EXPECT_EQ(s.cameras, 2);
  EXPECT_EQ(s.overlayRects, 1) << "the overlay is cleared every frame";
  // Main: 2 shadow draws + sky + 2 meshes; studio: 2 shadow draws + 2 meshes; overlay: 1.
  EXPECT_EQ(s.shadowDrawCalls, 4);
  EXPECT_EQ(s.drawCalls, 4 + 1 + 2 + 2 + 1);
  // Two meshes seen by two cameras; the shadow draws and the overlay rectangle are not in this
  // number.
  EXPECT_EQ(s.instances, 4);

  std::vector<uint8_t> pixels;
  // With no pixels behind the frame, reading back has to report failure and leave the texture's
  // own pixels empty.
  EXPECT_FALSE(renderer().ReadTexturePixels(portrait, pixels));
  EXPECT_TRUE(portrait.pixels().empty());
  std::string error;
  // The screenshot fails as well and says why in the error, so the file name is never used.
  EXPECT_FALSE(renderer().SaveScreenshot("/tmp/never-written.png", error));
  EXPECT_NE(error.find("no frame"), std::string::npos);
}

}  // namespace
