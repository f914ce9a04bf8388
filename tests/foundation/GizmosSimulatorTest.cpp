// Debug shape requests are accepted from anywhere and draw nothing.
#include <gtest/gtest.h>

#include "foundation/GizmosSimulator.h"
#include "tests/support/TempAssets.h"

using Tavi::GizmosSimulator;

TEST(GizmosSimulatorTest, RequestsBeforeTheInstanceExistsCreateItAndDrawNothing) {
  testing_support::SceneFixture scene;
  // This has to come before the first instance() call, or it could no longer show that the object
  // is missing until something asks for it.
  EXPECT_EQ(scene.world().Find("----------GizmosSimulator----------"), nullptr);

  GizmosSimulator* gizmos = GizmosSimulator::instance();
  const engine::Color blue{0, 0, 1, 1};
  gizmos->DrawWireSphere({0, 1, 0}, 0.5f, blue, 2.0f);
  gizmos->DrawSphere({0, 1, 0}, 0.5f, blue, 2.0f);
  gizmos->DrawCube({0, 0, 0}, {1, 1, 1}, blue, 0.0f);
  gizmos->DrawWireCube({0, 0, 0}, {1, 2, 1}, blue, 1.0f);
  gizmos->DrawLine({0, 0, 0}, {0, 5, 0}, blue, 1.0f);
  gizmos->DrawRay({0, 0, 0}, {0, -1, 0}, blue, 1.0f);
  bool drawn = false;
  // The lambda captures drawn by reference, so running it at once or in one of the three frames
  // that follow would flip the flag and fail the last check.
  gizmos->Draw([&] { drawn = true; }, blue, 10.0f);
  scene.world().RunFrames(3);

  EXPECT_NE(scene.world().Find("----------GizmosSimulator----------"), nullptr);
  EXPECT_EQ(GizmosSimulator::instance(), gizmos) << "one instance for the run";
  EXPECT_TRUE(gizmos->drawers.empty());
  EXPECT_FALSE(drawn) << "a drawing action handed in is dropped, never run";
}
