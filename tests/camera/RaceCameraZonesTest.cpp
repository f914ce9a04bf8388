// The moving-platform race's camera zones, in the real scene: riding the lift the camera turns
// side-on (from the right) once the deck has risen above the shaft's walls, stepping off onto
// the upper deck turns it back behind the contestant, and over the finish line it glides round
// to the contestant's face. Each view sees the contestant, with nothing of the course between.
#include <gtest/gtest.h>

#include "actors/Player.h"
#include "camera/CameraController.h"
#include "camera/MVCamera.h"
#include "camera/VCamera.h"
#include "mechanics/LiftStop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

using Dir = ViewDirection;
using engine::Vec3;

class RaceCameraZonesTest : public ::testing::Test {
 protected:
  RaceCameraZonesTest() {
    game.Load("Level_7");
    game.RunSeconds(0.2);
    camera = CameraController::instance.get();
    views = MVCamera::instance.get();
    player = engine::FindObjectOfType<Player>();
    stop = engine::FindObjectOfType<LiftStop>();
  }
  void Put(const Vec3& at) {
    player->transform()->set_position(at);
    if (engine::Rigidbody* body = player->GetComponent<engine::Rigidbody>())
      body->set_velocity(Vec3{0.0f});
  }
  /// The first thing a ray from the camera to the contestant's chest meets is the contestant.
  bool CameraSeesThePlayer() const {
    const Vec3 eye = camera->transform()->position();
    const Vec3 chest = player->transform()->position() + Vec3{0, 1, 0};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, glm::normalize(chest - eye), &hit,
                                  glm::length(chest - eye) + 1.0f,
                                  engine::QueryTriggerInteraction::Ignore)) {
      return false;
    }
    return hit.collider->gameObject()->GetComponentInParent<Player>() != nullptr;
  }
  void ExpectTheCameraAt(Dir direction) {
    const Vec3 eye = camera->transform()->position();
    const Vec3 view = views->View(direction)->transform()->position();
    EXPECT_LT(glm::length(eye - view), 0.05f) << "the camera stands at the view asked for";
    EXPECT_TRUE(CameraSeesThePlayer());
  }

  testing_support::GameWorld game;
  CameraController* camera = nullptr;
  MVCamera* views = nullptr;
  Player* player = nullptr;
  LiftStop* stop = nullptr;
};

}  // namespace

TEST_F(RaceCameraZonesTest, TheLiftRideIsSeenSideOnAndTheFinishFromTheFront) {
  ASSERT_NE(views, nullptr) << "the race carries a multi-view camera";
  ASSERT_NE(stop, nullptr);

  {
    SCOPED_TRACE("walking up to the lift's landing");
    Put(stop->Landing() - Vec3{0, 0, 1.5f});
    game.RunSeconds(0.6);
    EXPECT_EQ(views->cvd, Dir::Back);
    EXPECT_FALSE(camera->isBlitting) << "the chase view stays";
  }
  {
    SCOPED_TRACE("riding the lift up");
    for (int i = 0; i < 400 && !(stop->DeckTop() < 0.1f && !stop->Descending()); ++i)
      game.world().RunFrames(1);
    Put(Vec3{0, stop->DeckTop() + 0.05f, 0});
    float seenSideOnAt = -1.0f;
    for (int i = 0; i < 200 && !stop->Descending(); ++i) {
      game.world().RunFrames(1);
      if (views->cvd == Dir::Right && seenSideOnAt < 0.0f) seenSideOnAt = stop->DeckTop();
    }
    EXPECT_EQ(views->cvd, Dir::Right);
    EXPECT_GT(seenSideOnAt, 1.0f) << "not while the shaft's walls stand between";
    EXPECT_FALSE(camera->isBlitting);
    ExpectTheCameraAt(Dir::Right);
    // Side-on from the right, the course runs to the screen's right: the stick's right steps off.
    EXPECT_GT(glm::dot(camera->transform()->right(), engine::kForward), 0.9f);
  }
  {
    SCOPED_TRACE("stepping off onto the upper deck");
    Put(stop->exit->position() + Vec3{0, 0.05f, 0});
    game.RunSeconds(0.8);
    EXPECT_EQ(views->cvd, Dir::Back);
    ExpectTheCameraAt(Dir::Back);
  }
  {
    SCOPED_TRACE("over the finish line");
    Put(stop->exit->position() + Vec3{0, 0.05f, 10.6f});
    game.RunSeconds(0.8);
    EXPECT_TRUE(player->isQualified);
    EXPECT_EQ(views->cvd, Dir::Forward);
    ExpectTheCameraAt(Dir::Forward);
    EXPECT_GT(camera->transform()->position().z, player->transform()->position().z)
        << "in front of the contestant, looking back at it";
  }
}
