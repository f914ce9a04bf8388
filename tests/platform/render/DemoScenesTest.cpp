/*
 * Loads two demo scenes from the project's assets, runs them for some frames and checks what they
 * contain and what drawing them costs. The numbers come from the render system's statistics, so no
 * pixels are looked at. The limits on draw calls guard the batching: a change that draws objects
 * one by one fails here.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {

/// The demo scenes of the game's own assets, run headless.
class DemoScenes : public ::testing::Test {
 protected:
  void Load(const std::string& scene) {
    engine::Screen::SetSize(540, 960);
    engine::World::Settings settings;
    // The macro has to be a string literal, as it is joined to the path at compile time.
    settings.assetsDir = HATRUSH_SOURCE_DIR "/assets";
    world = std::make_unique<engine::World>(settings);
    world->SetSceneSource(std::make_unique<engine::JsonSceneSource>(settings.assetsDir));
    world->LoadSceneNow(scene);
    // The frames give the particle systems time to emit, and they fill the statistics the tests
    // read afterwards.
    world->RunFrames(30);
  }
  std::unique_ptr<engine::World> world;
};

TEST_F(DemoScenes, TheRenderShowcaseHasEveryPrimitiveEffectsAndARenderTextureOnScreen) {
  Load("Demo_Render");
  std::set<std::string> meshes;
  // Collects the names of the meshes in use, so a primitive used many times counts once.
  for (auto* f : world->FindObjectsOfType<engine::MeshFilter>())
    meshes.insert(f->sharedMesh()->name());
  for (const std::string& name : engine::Mesh::PrimitiveNames())
    EXPECT_TRUE(meshes.count(name)) << name;

  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  ASSERT_EQ(cameras.size(), 2u);
  // Cameras drawing into a texture are listed first, so index 0 is the studio and not the screen
  // camera.
  engine::Texture* portrait = cameras[0]->targetTexture();
  ASSERT_NE(portrait, nullptr) << "the studio draws first, into its texture";
  bool onScreen = false;
  for (auto* r : world->FindObjectsOfType<engine::MeshRenderer>()) {
    onScreen = onScreen || r->sharedMaterial()->mainTexture.get() == portrait;
  }
  EXPECT_TRUE(onScreen) << "a material in the scene shows the portrait";

  int particles = 0;
  for (auto* p : world->FindObjectsOfType<engine::ParticleSystem>())
    particles += p->particleCount();
  EXPECT_GT(particles, 50);
  const engine::RenderStats s = world->GetSystem<engine::RenderSystem>().stats();
  EXPECT_EQ(s.cameras, 2);
  EXPECT_GT(s.overlayRects, 10) << "the HUD";
  EXPECT_LE(s.drawCalls, 60);
}

TEST_F(DemoScenes, TheArenaOf300TilesAnd32ContestantsTakesAtMost60DrawCalls) {
  Load("Demo_Arena");
  int tiles = 0, beans = 0;
  for (auto* f : world->FindObjectsOfType<engine::MeshFilter>()) {
    // Searching backwards from position 0 can match only at the start, so this tests for a name
    // that begins with HexTile.
    tiles += f->gameObject()->name().rfind("HexTile", 0) == 0 ? 1 : 0;
    beans += f->gameObject()->name() == "Body" ? 1 : 0;
  }
  EXPECT_EQ(tiles, 300);
  EXPECT_EQ(beans, 32);
  const engine::RenderStats s = world->GetSystem<engine::RenderSystem>().stats();
  // Together with the next check this proves batching: 500 instances in at most 60 calls means
  // more than eight per call on average.
  EXPECT_LE(s.drawCalls, 60);
  EXPECT_GE(s.instances, 500) << "nearly everything is in view";
}

}  // namespace
