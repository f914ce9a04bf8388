// The multi-view camera on the virtual clock: four virtual cameras set round the player's
// contestant at level start, the camera zones and the A key turning the main camera to them
// with a blit, and which requests start a blit and which do not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "camera/CameraController.h"
#include "camera/MVCamera.h"
#include "camera/VCamera.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// The camera 6 m above and 8 m behind the contestant (10 m away); a zone turning the camera
// to the left view lies across the course 6 m ahead. The whole scene stands at (x, 0, z).
std::string Level(float x, float z) {
  auto at = [&](float dx, float y, float dz) {
    char text[96];
    std::snprintf(text, sizeof text, "[%g, %g, %g]", x + dx, y, z + dz);
    return std::string(text);
  };
  return R"({ "objects": [
  { "name": "Floor", "position": )" +
         at(0, -0.5f, 0) + R"(, "scale": [80, 1, 80],
    "components": [{ "type": "BoxCollider" }] },
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": )" +
         at(0, 0, 0) + R"( },
  { "name": "Main Camera", "tag": "MainCamera", "position": )" +
         at(0, 6, -8) + R"(,
    "components": [{ "type": "Camera" }, { "type": "CameraController" },
                   { "type": "FirstPersonController" }, { "type": "MVCamera" }] },
  { "name": "LeftZone", "position": )" +
         at(0, 1, 6) + R"(, "scale": [10, 2, 1],
    "components": [{ "type": "BoxCollider", "isTrigger": true },
                   { "type": "CameraZone", "direction": 2 }] } ] })";
}

constexpr float kNear = 1e-3f;
using Dir = ViewDirection;

class MVCameraTest : public ::testing::Test {
 protected:
  MVCameraTest() { Start(0.0f, 0.0f); }
  void Start(float x, float z) {
    game.LoadText("MultiView" + std::to_string(++loads), Level(x, z));
    game.RunSeconds(0.1);
    camera = CameraController::instance.get();
    views = MVCamera::instance.get();
    player = engine::FindObjectOfType<Player>();
  }
  engine::Vec3 Eye() const { return camera->transform()->position(); }
  engine::Vec3 At(Dir d) const { return views->View(d)->transform()->position(); }
  void ExpectAt(Dir d, const char* why) {
    const engine::Vec3 eye = Eye();
    const engine::Vec3 view = At(d);
    EXPECT_NEAR(eye.x, view.x, kNear) << why;
    EXPECT_NEAR(eye.y, view.y, kNear) << why;
    EXPECT_NEAR(eye.z, view.z, kNear) << why;
  }

  testing_support::GameWorld game;
  int loads = 0;
  CameraController* camera = nullptr;
  MVCamera* views = nullptr;
  Player* player = nullptr;
};

}  // namespace

// d = 10 m: "back" is the camera itself, the others 10 m from the contestant's start along
// world forward, left and right, at the camera's height; on a course that starts far from the
// world origin as on one that starts at it.
TEST_F(MVCameraTest, FourVirtualCamerasStandRoundTheContestantAtTheCamerasHeight) {
  struct Row {
    Dir direction;
    const char* name;
    engine::Vec3 place;  // from the start
  };
  const std::vector<Row> rows = {{Dir::Back, "back", {0, 6, -8}},
                                 {Dir::Forward, "forward", {0, 6, 10}},
                                 {Dir::Left, "left", {-10, 6, 0}},
                                 {Dir::Right, "right", {10, 6, 0}}};
  for (const engine::Vec3 start : {engine::Vec3{0, 0, 0}, engine::Vec3{7, 0, -250}}) {
    SCOPED_TRACE("start at z " + std::to_string(start.z));
    Start(start.x, start.z);
    ASSERT_NE(views, nullptr);
    const engine::Vec3 target = player->transform()->position();
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      VCamera* view = views->View(row.direction);
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->gameObject()->name(), row.name);
      EXPECT_EQ(view->target.get(), player->transform());
      const engine::Vec3 place = start + row.place;
      EXPECT_NEAR(view->offset.x, target.x - place.x, 0.05f);
      EXPECT_NEAR(view->offset.y, target.y - place.y, 0.05f);
      EXPECT_NEAR(view->offset.z, target.z - place.z, 0.05f);
      EXPECT_EQ(view->lookOffset, camera->lookOffset);
    }
  }
}

TEST_F(MVCameraTest, TheVirtualCamerasMoveWithTheContestant) {
  const engine::Vec3 before = At(Dir::Right);
  player->transform()->set_position(player->transform()->position() + engine::Vec3{0, 0, 4});
  game.RunSeconds(0.05);
  EXPECT_NEAR(At(Dir::Right).z - before.z, 4.0f, 0.05f);
}

TEST_F(MVCameraTest, RequestsBlitInTheOrderAskedAndRepeatsOrRequestsDuringABlitDoNothing) {
  struct Row {
    Dir request;
    double waitAfter;  // seconds run after the request
    bool blits;        // a blit starts
    Dir shown;         // the view the camera stands at once the row's time has run
    const char* why;
  };
  const std::vector<Row> rows = {
      {Dir::Back, 0.6, false, Dir::Back, "cvd starts as Back: nothing"},
      {Dir::Left, 0.6, true, Dir::Left, "left"},
      {Dir::Left, 0.6, false, Dir::Left, "a second Left does nothing"},
      {Dir::Right, 0.2, true, Dir::Right, "right, still gliding"},
      {Dir::Forward, 0.4, false, Dir::Right, "dropped while the glide runs"},
      {Dir::Forward, 0.6, true, Dir::Forward, "asked again once it has landed"},
      {Dir::Back, 0.6, true, Dir::Back, "back to the standard view"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const bool gliding = camera->isBlitting;
    views->ChangeView(row.request);
    EXPECT_EQ(camera->isBlitting && !gliding, row.blits);
    game.RunSeconds(row.waitAfter);
    EXPECT_EQ(views->cvd, row.shown);
    if (!camera->isBlitting) ExpectAt(row.shown, "where the camera stands");
  }
}

TEST_F(MVCameraTest, ThePlayerEnteringACameraZoneTurnsTheCameraToItsDirection) {
  player->transform()->set_position({0.0f, 0.5f, 6.0f});
  game.RunSeconds(0.1);
  EXPECT_EQ(views->cvd, Dir::Left);
  EXPECT_TRUE(camera->isBlitting);
  game.RunSeconds(0.6);
  ExpectAt(Dir::Left, "at the left view");
  EXPECT_NE(game.world().Find("LeftZone"), nullptr) << "a camera zone stays";
}

TEST_F(MVCameraTest, ABotInACameraZoneChangesNothing) {
  engine::GameObject* bot = game.world().CreateGameObject("Bot");
  bot->AddComponent<engine::Rigidbody>();
  bot->AddComponent<engine::CapsuleCollider>()->set_height(1.0f);
  bot->AddComponent<Enemy>();
  bot->transform()->set_position({2.0f, 0.5f, 6.0f});
  game.RunSeconds(0.2);
  EXPECT_EQ(views->cvd, Dir::Back);
  EXPECT_FALSE(camera->isBlitting);
}

// The shortcut to the left view is the bindings' "LeftView" action, not the keyboard's A, which
// walks left. The shipped bindings leave it unbound (a developer's shortcut: it glides away from
// the view the zones asked for until the next zone turns the camera); bound to V, V takes it.
TEST_F(MVCameraTest, TheLeftViewShortcutIsItsBoundKeyAndNeverTheWalkLeftKey) {
  struct Row {
    bool bound;  // "LeftView" bound to V
    engine::Key key;
    bool blits;
  };
  auto& input = game.world().GetSystem<engine::InputSystem>();
  const engine::InputBindings shipped = input.bindings();
  engine::InputBindings developer = shipped;
  developer.actions["LeftView"] = engine::Key::V;
  for (const Row row : {Row{false, engine::Key::A, false}, Row{false, engine::Key::V, false},
                        Row{true, engine::Key::A, false}, Row{true, engine::Key::V, true}}) {
    SCOPED_TRACE(std::string(row.bound ? "bound, " : "shipped, ") + engine::KeyName(row.key));
    input.SetBindings(row.bound ? developer : shipped);
    input.InjectKey(row.key, true);
    game.RunSeconds(0.05);
    input.InjectKey(row.key, false);
    EXPECT_EQ(camera->isBlitting, row.blits);
    game.RunSeconds(0.6);
    EXPECT_EQ(views->cvd, Dir::Back) << "the shortcut leaves the asked direction";
    if (row.blits) ExpectAt(Dir::Left, "at the left view");
  }
}
