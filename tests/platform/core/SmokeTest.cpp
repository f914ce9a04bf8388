/*
 * Checks that a default world can run a single frame.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

TEST(Smoke, WorldRunsAFrame) {
  engine::World world;
  world.Frame();
  EXPECT_EQ(engine::Time::frameCount(), 1u);
}
