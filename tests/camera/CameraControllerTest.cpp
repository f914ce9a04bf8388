// The main camera of a level on the virtual clock: it follows the player's contestant at the
// offset it was placed at, orbits it while the "Rotate" joystick is pushed and glides back
// behind it on release, blends between its two framing presets, and glides to the pose of a
// virtual camera (a blit) to follow from there.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Player.h"
#include "camera/CameraController.h"
#include "camera/CameraFollow.h"
#include "camera/VCamera.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

// The camera comes first in the file, before the contestant it follows: it hangs 6 m above and
// 8 m behind the contestant's start, with its follow companion below it. The level starts at
// once; a virtual camera stands off to the right.
const char* kLevel = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -8], "rotation": [30, 0, 0],
    "components": [
      { "type": "Camera" },
      { "type": "CameraController", "straighView": %STRAIGHT% },
      { "type": "FirstPersonController" } ],
    "children": [ { "name": "Follower", "components": [{ "type": "CameraFollow" }] } ] },
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [80, 1, 80],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] },
  { "name": "RightView", "position": [9, 4, 0], "components": [{ "type": "VCamera" }] },
  { "name": "LeftView", "position": [-9, 4, 0], "components": [{ "type": "VCamera" }] } ] })";

// The scenes are laid out in metres, so this allows a millimetre.
constexpr float kNear = 1e-3f;

std::string Level(bool straight) {
  std::string text = kLevel;
  // The 10 is the length of the placeholder %STRAIGHT%, and both must change together. The edit is
  // made on a copy, so every load starts from the untouched text.
  text.replace(text.find("%STRAIGHT%"), 10, straight ? "true" : "false");
  return text;
}

class CameraControllerTest : public ::testing::Test {
 protected:
  // The pointers are fields rather than a result because ASSERT macros work only in functions that
  // return void. They belong to the scene loaded last.
  void Load(bool straight = true) {
    game.LoadText("Level", Level(straight));
    camera = CameraController::instance.get();
    player = engine::FindObjectOfType<Player>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(player, nullptr);
  }

  // A push lasts until the next call; zero axes count as a release, since the second argument says
  // whether the stick is held.
  void Look(engine::Vec2 axes) {
    engine::Joystick::Get("Rotate").Drive(axes, glm::length(axes) > 0);
  }
  void Walk(engine::Vec2 axes) {
    engine::Joystick::Get("Player").Drive(axes, glm::length(axes) > 0);
  }
  void Frame() { game.world().Frame(); }
  engine::Vec3 Target() const { return player->transform()->position(); }
  engine::Vec3 CameraPosition() const { return camera->transform()->position(); }
  // The offset is target minus camera, so it is subtracted: a contestant at the origin and (0, -6,
  // 8) give the placement (0, 6, -8).
  engine::Vec3 Home() const { return Target() - camera->startOffset; }
  /// Whether the camera's forward axis points at target + lookOffset.
  bool AimedAtTarget() const {
    const engine::Vec3 toLook = glm::normalize(Target() + camera->lookOffset - CameraPosition());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them; the
    // limit allows about a quarter of a degree.
    return glm::dot(toLook, camera->transform()->forward()) > 1.0f - 1e-5f;
  }
  /// Distance on the ground between camera and contestant.
  float GroundDistance() const { return engine::HorizontalLength(CameraPosition() - Target()); }
  VCamera* View(const char* name) {
    auto* view = game.world().Find(name)->GetComponent<VCamera>();
    // The view is saved against the contestant's present place and the camera's present aim, so a
    // test has to take it before it moves either.
    view->Save(player->transform(), camera->lookOffset);
    return view;
  }

  testing_support::GameWorld game;
  CameraController* camera = nullptr;
  Player* player = nullptr;
};

// The tolerance holds for each axis, not for the distance, so a failure shows which axis is off.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance,
                const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST_F(CameraControllerTest, AtCreationItTakesItsPlacementAsTheStandardOffsetAndSettlesIn) {
  Load();
  EXPECT_EQ(camera->target.get(), player->transform()) << "found although placed after it";
  ExpectNear(camera->startOffset, {0, -6, 8}, kNear, "target minus camera at creation");
  // The name is read through this pointer next, so a missing pivot must end the test.
  ASSERT_TRUE(camera->fakeTarget);
  EXPECT_EQ(camera->fakeTarget->gameObject()->name(), "FakeTarget");
  EXPECT_EQ(camera->state(), CameraController::State::Follow);
  EXPECT_TRUE(AimedAtTarget()) << "aimed just above the contestant from the start";
  EXPECT_TRUE(camera->isTransiting) << "the glide in place of the first half second";

  game.RunSeconds(0.5);  // the first step, at load, counted no frame time: one frame more
  Frame();
  EXPECT_FALSE(camera->isTransiting);
  ExpectNear(CameraPosition(), {0, 6, -8}, kNear, "it glided from its pose to the same pose");
}

TEST_F(CameraControllerTest, WithDampenOneTheCameraSitsAtTargetMinusStartOffsetAfterEveryFollow) {
  Load();
  // The glide at the start takes half a second; until it is over the camera is not yet at its
  // home.
  game.RunSeconds(0.6);
  Walk({0.6f, 0.8f});
  int checked = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Frame();
    const engine::Vec3 home = Home();
    // The comparison is exact on purpose: with dampen 1 the camera takes the home position itself.
    // It also holds only if the camera follows after the contestant has moved in the same frame.
    EXPECT_EQ(CameraPosition(), home) << "frame " << frame;
    EXPECT_TRUE(AimedAtTarget()) << "frame " << frame;
    ++checked;
  }
  EXPECT_GT(Target().z, 3.0f) << "the contestant ran a good way meanwhile";
  EXPECT_EQ(checked, 120);

  Walk({0.0f, 0.0f});
  camera->dampen = 0.5f;
  // One long jump makes the gap large, so that halving it stands out clearly from the tolerance.
  player->transform()->set_position({-10.0f, 0.0f, -10.0f});
  Frame();
  const float gap = glm::length(Home() - CameraPosition());
  EXPECT_GT(gap, 1.0f) << "with dampen 0.5 it closes half the distance a frame";
  Frame();
  // The second frame closes half of what the first one left.
  EXPECT_NEAR(glm::length(Home() - CameraPosition()), gap / 2.0f, 0.2f);
}

TEST_F(CameraControllerTest, TheLookJoystickOrbitsAndItsReleaseGlidesBackInHalfASecond) {
  Load();
  game.RunSeconds(0.6);
  const float distance = GroundDistance();

  Look({1.0f, 0.0f});
  game.RunSeconds(0.5);  // 30 steps of 2 degrees: a sixth of a turn round the contestant
  EXPECT_EQ(camera->state(), CameraController::State::FreeLook);
  EXPECT_EQ(camera->transform()->parent(), camera->fakeTarget.get()) << "hangs under the pivot";
  EXPECT_NEAR(GroundDistance(), distance, 0.01f) << "an orbit keeps its distance";
  const engine::Vec3 side = CameraPosition() - Target();
  // The camera starts on the negative z side, so z is negated to make its starting place the angle
  // 0. The tolerance of 2.5 degrees leaves room for one step of 2 degrees more or less.
  const float yaw = glm::degrees(std::atan2(side.x, -side.z));
  EXPECT_NEAR(std::abs(yaw), 60.0f, 2.5f);
  EXPECT_TRUE(AimedAtTarget());

  Look({0.0f, 0.0f});
  // Taken before the frame that starts the glide, this is the full distance the halfway point is
  // measured against.
  const engine::Vec3 released = CameraPosition();
  Frame();
  EXPECT_EQ(camera->state(), CameraController::State::Follow);
  EXPECT_EQ(camera->transform()->parent(), nullptr) << "detached to the scene root";
  EXPECT_TRUE(camera->isTransiting);
  // One frame of the quarter second has already run above.
  game.RunSeconds(0.25 - 1.0 / 60.0);
  const float halfway = glm::length(CameraPosition() - Home()) / glm::length(released - Home());
  EXPECT_NEAR(halfway, 0.5f, 0.05f) << "half of the way after a quarter of a second";
  // The stick is pushed for the second half of the glide and let go before the next frame. If it
  // were still held then, the finished glide would give way to a new orbit.
  Look({1.0f, 0.0f});  // ignored while gliding
  game.RunSeconds(0.25);
  Look({0.0f, 0.0f});
  ExpectNear(CameraPosition(), Home(), kNear, "home after half a second");
  EXPECT_FALSE(camera->isTransiting);
  EXPECT_EQ(camera->state(), CameraController::State::Follow);
  // The glide ends at the starting rotation; the aim at the contestant comes back only with the
  // follow in the next frame.
  EXPECT_LT(engine::Angle(camera->transform()->rotation(), camera->startRot), 0.01f);
  Frame();
  EXPECT_TRUE(AimedAtTarget()) << "and the follow aims it again";
}

TEST_F(CameraControllerTest, WithoutStraightViewTheCameraKeepsTheFreeLookOffset) {
  Load(false);
  game.RunSeconds(0.6);
  Look({-1.0f, 0.0f});
  game.RunSeconds(0.5);
  Look({0.0f, 0.0f});
  Frame();
  EXPECT_FALSE(camera->isTransiting) << "no glide back";
  const engine::Vec3 kept = camera->offset;
  // A free look that left the offset unchanged would make the check below meaningless, so it must
  // have moved by over a metre.
  EXPECT_GT(glm::length(kept - camera->startOffset), 1.0f);

  // The contestant jumps, so the camera reaches the expected place only by following with the kept
  // offset.
  player->transform()->set_position({2.0f, 0.0f, 5.0f});
  game.RunSeconds(0.5);
  ExpectNear(CameraPosition(), Target() - kept, kNear, "follows from the free-look offset");
  // Only the component is gone; its object is still found in the scene.
  EXPECT_FALSE(game.world().Find("Follower")->GetComponent<CameraFollow>())
      << "the follow companion removed itself";
}

TEST_F(CameraControllerTest, AViewTypeBlendTakesOneSecondAndAChangeDuringItIsStoredOnly) {
  Load();
  game.RunSeconds(0.6);
  // These are copies, because the blend changes the camera's own values and the expected ones are
  // counted from the start.
  const engine::Vec3 offset = camera->startOffset;
  const engine::Vec3 look = camera->lookOffset;

  camera->set_viewType(CameraController::ViewType::Forward);
  EXPECT_TRUE(camera->isSwapView);
  game.RunSeconds(0.5);
  // Forward adds 8 m along z in one second, so half a second gives 4. At that pace a frame is 0.13
  // m, which the tolerance covers.
  ExpectNear(camera->startOffset, offset + engine::Vec3{0, 0, 4}, 0.2f, "halfway");
  camera->set_viewType(CameraController::ViewType::TopDown);
  EXPECT_EQ(camera->viewType(), CameraController::ViewType::TopDown) << "stored";
  // The running blend has half a second left, so this goes well past its end. A blend towards
  // TopDown would show in the offset, yet it ends on Forward's values.
  game.RunSeconds(1.0);
  EXPECT_FALSE(camera->isSwapView);
  ExpectNear(camera->startOffset, offset + engine::Vec3{0, 0, 8}, kNear, "Forward's offset");
  ExpectNear(camera->lookOffset, look + engine::Vec3{0, 1.5f, 0}, kNear, "Forward's aim");
  ExpectNear(CameraPosition(), Home(), kNear, "the follow applied it");

  camera->set_viewType(CameraController::ViewType::TopDown);  // the same type: nothing
  EXPECT_FALSE(camera->isSwapView);
  // TopDown was stored during the blend, so Forward counts as a change again. Its 8 m are added to
  // the offset already shifted by 8, which makes 16.
  camera->set_viewType(CameraController::ViewType::Forward);
  game.RunSeconds(1.1);
  ExpectNear(camera->startOffset, offset + engine::Vec3{0, 0, 16}, kNear, "blends add up");
}

TEST_F(CameraControllerTest, ABlitGlidesToTheVirtualCameraAndASecondOneMeanwhileIsIgnored) {
  Load();
  game.RunSeconds(0.6);
  // Both views are saved before the first blit, while the contestant stands at its start.
  VCamera* right = View("RightView");
  VCamera* left = View("LeftView");
  auto* follower = engine::FindObjectOfType<CameraFollow>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->transform()->parent(), nullptr) << "the companion detached itself";
  const engine::Quat from = camera->transform()->rotation();

  camera->BlitView(right);
  EXPECT_TRUE(camera->isBlitting);
  EXPECT_TRUE(camera->isTransiting);
  EXPECT_FALSE(follower->isFollowing());
  game.RunSeconds(0.25);
  // The glide to the right view is half done here. The checks after it expect the right view's
  // place, so a second blit must not redirect it.
  camera->BlitView(left);  // ignored
  EXPECT_EQ(follower->transform()->position(), CameraPosition()) << "carried along";
  const engine::Quat halfway = camera->transform()->rotation();
  EXPECT_GT(engine::Angle(halfway, from), 1.0f);
  // Together with the quarter second above this is 0.55 seconds, just past the end of the
  // half-second glide.
  game.RunSeconds(0.3);
  EXPECT_FALSE(camera->isBlitting);
  EXPECT_FALSE(camera->isTransiting);
  EXPECT_TRUE(follower->isFollowing());
  ExpectNear(CameraPosition(), right->transform()->position(), kNear, "at the right view");
  // With the contestant at the origin and the view at (9, 4, 0) the new offset is (-9, -4, 0).
  ExpectNear(camera->startOffset, Target() - right->transform()->position(), kNear,
             "the virtual camera's offset is the standard one now");
  ExpectNear(follower->offset, camera->startOffset, kNear, "and the companion's");

  // With the contestant 6 m further along z, camera and companion must each arrive at (9, 4, 6)
  // with their own copy of the offset.
  player->transform()->set_position({0.0f, 0.0f, 6.0f});
  game.RunSeconds(0.2);
  ExpectNear(CameraPosition(), Target() - camera->startOffset, kNear, "follows from the side");
  ExpectNear(follower->transform()->position(), CameraPosition(), kNear, "like its companion");
}

TEST_F(CameraControllerTest, ABlitFromFreeLookEndsAtTheVirtualCameraNotBackHome) {
  Load();
  game.RunSeconds(0.6);
  VCamera* left = View("LeftView");
  Look({1.0f, 0.0f});
  game.RunSeconds(0.3);
  // No frame runs after the release, so the camera is still orbiting when the blit begins.
  Look({0.0f, 0.0f});
  ASSERT_EQ(camera->state(), CameraController::State::FreeLook);
  camera->BlitView(left);
  // The blit itself ends the free look, before another frame has run.
  EXPECT_EQ(camera->state(), CameraController::State::Follow);
  // Two glides compete here: the release alone would lead back to (0, 6, -8), the blit leads to
  // (-9, 4, 0).
  game.RunSeconds(0.6);
  ExpectNear(CameraPosition(), left->transform()->position(), kNear, "the blit owns the camera");
  EXPECT_FALSE(camera->isTransiting);
}
