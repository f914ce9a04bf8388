// The shipped obstacle prefabs together on the demo lane, headless: the scene loads without a
// content error and its obstacles run without complaint; on the scripted tour the camera
// follows the contestant from behind and above, the hammer knocks the contestant down and
// shoves it aside, and the look stick orbits the camera round it.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Player.h"
#include "camera/CameraController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

TEST(ObstacleCourseTest, OnTheTourTheHammerKnocksTheContestantAsideAndTheCameraOrbits) {
  testing_support::GameWorld game;
  engine::Log::Capture log;
  game.Load("Demo_ObstacleTour");
  auto* player = engine::FindObjectOfType<Player>();
  auto* camera = CameraController::instance.get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(camera, nullptr);
  double knocked = -1.0;
  float widest = 0.0f;
  float mostTurned = 0.0f;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    game.world().Frame();
    const engine::Vec3 toPlayer = player->transform()->position() - camera->transform()->position();
    if (knocked < 0.0 && player->isBlockControl) knocked = engine::Time::time();
    if (knocked > 0.0) widest = std::max(widest, std::abs(player->transform()->position().x));
    if (camera->state() == CameraController::State::FreeLook) {
      mostTurned = std::max(mostTurned, glm::degrees(std::atan2(-toPlayer.x, toPlayer.z)));
    } else if (!camera->isTransiting) {
      ASSERT_GT(toPlayer.z, 5.0f) << "behind, frame " << frame;
      ASSERT_LT(toPlayer.y, -4.0f) << "and above, frame " << frame;
    }
  }
  EXPECT_NEAR(knocked, 5.5, 0.3) << "the swing after the contestant stopped under the hammer";
  EXPECT_GT(widest, 2.0f) << "shoved out of the swing";
  EXPECT_NEAR(mostTurned, 90.0f, 10.0f) << "a quarter turn round the contestant";
  EXPECT_EQ(camera->state(), CameraController::State::Follow) << "and back behind it";
  EXPECT_FALSE(log.Contains("error")) << log.text();
  EXPECT_FALSE(log.Contains("warning")) << log.text();
}
