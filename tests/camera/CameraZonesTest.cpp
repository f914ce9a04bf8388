// Zones that change the camera as the player passes: an FOVZone blends the camera's framing
// once and goes away; bots pass through without effect.
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "camera/CameraController.h"
#include "camera/FOVZone.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// Two trigger zones across the course ahead of the contestant: the first asks for the Forward
// framing, the second for TopDown (the framing the camera starts in).
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider" }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] },
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -8],
    "components": [{ "type": "Camera" }, { "type": "CameraController" },
                   { "type": "FirstPersonController" }] },
  { "name": "ForwardZone", "position": [0, 1, 5], "scale": [10, 2, 1],
    "components": [{ "type": "BoxCollider", "isTrigger": true },
                   { "type": "FOVZone", "viewType": 1 }] },
  { "name": "TopDownZone", "position": [0, 1, 10], "scale": [10, 2, 1],
    "components": [{ "type": "BoxCollider", "isTrigger": true },
                   { "type": "FOVZone", "viewType": 0 }] } ] })";

class CameraZonesTest : public ::testing::Test {
 protected:
  CameraZonesTest() {
    game.LoadText("Level", kLevel);
    camera = CameraController::instance.get();
    player = engine::FindObjectOfType<Player>();
    game.RunSeconds(0.6);
  }
  bool Exists(const char* name) { return game.world().Find(name) != nullptr; }
  /// Puts the player's contestant (or a bot) inside the zone at z.
  void Enter(engine::Transform* who, float z) {
    who->set_position({0.0f, 0.5f, z});
    game.RunSeconds(0.1);
  }
  Enemy* Bot() {
    engine::GameObject* bot = game.world().CreateGameObject("Bot");
    bot->AddComponent<engine::Rigidbody>();
    bot->AddComponent<engine::CapsuleCollider>()->set_height(1.0f);
    bot->transform()->set_position({5.0f, 0.5f, -5.0f});
    return bot->AddComponent<Enemy>();
  }

  testing_support::GameWorld game;
  CameraController* camera = nullptr;
  Player* player = nullptr;
};

}  // namespace

TEST_F(CameraZonesTest, ThePlayerEnteringAZoneBlendsTheFramingOnceAndConsumesTheZone) {
  const engine::Vec3 offset = camera->startOffset;
  Enter(player->transform(), 5.0f);
  EXPECT_EQ(camera->viewType(), CameraController::ViewType::Forward);
  EXPECT_TRUE(camera->isSwapView);
  EXPECT_FALSE(Exists("ForwardZone")) << "each zone acts once";
  game.RunSeconds(1.0);
  EXPECT_NEAR(camera->startOffset.z, offset.z + 8.0f, 1e-3f);
}

TEST_F(CameraZonesTest, AZoneOfTheCurrentFramingIsStillConsumedAndNothingBlends) {
  Enter(player->transform(), 10.0f);
  EXPECT_FALSE(Exists("TopDownZone"));
  EXPECT_FALSE(camera->isSwapView);
  EXPECT_EQ(camera->viewType(), CameraController::ViewType::TopDown);
}

TEST_F(CameraZonesTest, ABotPassesThroughWithoutEffect) {
  Enemy* bot = Bot();
  game.RunSeconds(0.1);
  Enter(bot->transform(), 5.0f);
  EXPECT_TRUE(Exists("ForwardZone"));
  EXPECT_EQ(camera->viewType(), CameraController::ViewType::TopDown);
  EXPECT_FALSE(camera->isSwapView);
}
