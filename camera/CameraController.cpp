/*
 * Places the level camera from offsets measured as target minus camera, so the camera stands at
 * target minus offset. LateUpdate does the ordinary follow, and the routines take over for timed
 * moves: GlideBack and Blit write the pose themselves and hold LateUpdate off through isTransiting
 * and isBlitting, while SwapView only changes startOffset and lookOffset and leaves the moving to
 * whichever code is placing the camera. Awake has to find a Player first; without one the state
 * stays None and the follow never runs.
 */
#include "camera/CameraController.h"

#include "actors/Player.h"
#include "camera/CameraFollow.h"
#include "camera/FirstPersonController.h"
#include "camera/VCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(CameraController, "CameraController")

namespace {

constexpr float kGlideSeconds = 0.5f;
constexpr float kBlitSeconds = 0.5f;
constexpr float kSwapSeconds = 1.0f;
// How far a view-type blend moves the camera along world z, and lowers or raises its aim.
constexpr engine::Vec3 kSwapOffset{0.0f, 0.0f, 8.0f};
constexpr engine::Vec3 kSwapLook{0.0f, 1.5f, 0.0f};
// Progress sums of frame fractions land a hair below 1 on the frame that completes them.
constexpr float kDone = 1.0f - 1e-5f;

/// The scene's Player, also while the scene is still being brought to life (the camera may
/// wake before the contestant's object does).
Player* ScenePlayer() {
  if (Player* player = engine::FindObjectOfType<Player>()) return player;
  for (const auto& object : engine::World::Current().objects()) {
    if (object->isBeingDestroyed() || object->isTemplate()) continue;
    if (Player* player = object->GetComponent<Player>()) return player;
  }
  return nullptr;
}

}  // namespace

void CameraController::Awake() {
  Tavi::Singleton<CameraController>::Awake();
  fakeTarget = engine::World::Current().CreateGameObject("FakeTarget")->transform();
  Player* player = ScenePlayer();
  if (!player) {
    engine::Log::Error("CameraController needs a Player in the scene; the camera stays put");
    return;
  }
  target = player->transform();
  fakeTarget->set_position(TargetPosition());
  offset = startOffset = TargetPosition() - transform()->position();
  fps = GetComponent<FirstPersonController>();
  UpdateOffset();
  // Taken after UpdateOffset has aimed the camera, so this is the rotation that looks at the
  // target, which GlideBack ends on.
  startRot = transform()->rotation();
  set_state(State::Follow);
}

engine::Vec3 CameraController::TargetPosition() const {
  // Without a target this gives the point the current offset implies, so UpdateOffset then leaves
  // the offset as it was.
  return target ? target->position() : transform()->position() + offset;
}

void CameraController::LookAtTarget() {
  transform()->LookAt(TargetPosition() + lookOffset, engine::kUp);
}

void CameraController::UpdateOffset() {
  offset = TargetPosition() - transform()->position();
  LookAtTarget();
}

void CameraController::set_state(State value) {
  // Setting the current state again does nothing, so a repeated Follow doesn't start a second
  // glide.
  if (value == _state) return;
  _state = value;
  switch (value) {
    case State::FreeLook:
      // The pivot is turned before the camera hangs under it, so this turn doesn't swing the
      // camera.
      if (target) fakeTarget->set_rotation(target->rotation());
      if (fps) fps->InitView();
      transform()->SetParent(fakeTarget.get(), true);
      break;
    case State::Follow:
      transform()->DetachFromParent();
      // Measured after leaving the pivot; with straighView off, this offset is the one the follow
      // then keeps.
      UpdateOffset();
      if (straighView) glide_ = StartRoutine(GlideBack(transform()->position()));
      break;
    case State::None:
      break;
  }
}

void CameraController::set_viewType(ViewType value) {
  if (value == _viewType) return;
  _viewType = value;
  if (!isSwapView) StartRoutine(SwapView());
}

void CameraController::BlitView(VCamera* camera) {
  if (isBlitting || !camera) return;
  StartRoutine(Blit(camera));
}

void CameraController::FixedUpdate() {
  if (target && fakeTarget) fakeTarget->set_position(TargetPosition());
}

void CameraController::LateUpdate() {
  if (_state != State::Follow || isTransiting || isBlitting || !target) return;
  const engine::Vec3 used = straighView ? startOffset : offset;
  // A dampen of 0.25 covers a quarter of the remaining distance each frame; 1 lands on the follow
  // position at once.
  transform()->set_position(
      glm::mix(transform()->position(), TargetPosition() - used, engine::Clamp01(dampen)));
  LookAtTarget();
}

engine::Routine CameraController::GlideBack(engine::Vec3 from) {
  isTransiting = true;
  float t = 0.0f;
  for (;;) {
    // Worked out anew each frame, because the target keeps moving and a view blend may be changing
    // startOffset meanwhile.
    const engine::Vec3 home = TargetPosition() - startOffset;
    t += engine::Time::deltaTime() / kGlideSeconds;
    transform()->set_position(glm::mix(from, home, engine::Clamp01(t)));
    LookAtTarget();
    co_await engine::EndOfFrame{};
    // At 60 frames per second each frame adds 1/30, so the glide takes 30 frames. The target may
    // have moved during the wait, hence the last placement from its present position.
    if (t >= kDone) {
      transform()->set_position(TargetPosition() - startOffset);
      transform()->set_rotation(startRot);
      isTransiting = false;
      co_return;
    }
  }
}

engine::Routine CameraController::SwapView() {
  isSwapView = true;
  const engine::Vec3 fromOffset = startOffset;
  const engine::Vec3 fromLook = lookOffset;
  const bool forward = _viewType == ViewType::Forward;
  // The step is relative to the present offset, so Forward followed by TopDown returns to the
  // start. Going Forward, an offset z of 10 becomes 18, which puts the camera 8 m further towards
  // negative z, and a look height of 1 becomes 2.5.
  const engine::Vec3 toOffset = forward ? fromOffset + kSwapOffset : fromOffset - kSwapOffset;
  const engine::Vec3 toLook = forward ? fromLook + kSwapLook : fromLook - kSwapLook;
  float t = 0.0f;
  for (;;) {
    if (t >= kDone) {
      isSwapView = false;
      co_return;
    }
    t += engine::Time::deltaTime() / kSwapSeconds;
    startOffset = glm::mix(fromOffset, toOffset, engine::Clamp01(t));
    lookOffset = glm::mix(fromLook, toLook, engine::Clamp01(t));
    co_await engine::EndOfFrame{};
  }
}

engine::Routine CameraController::Blit(engine::Ref<VCamera> camera) {
  isBlitting = true;
  isTransiting = true;
  // The pose is read before the switch to Follow, which re-aims the camera and would spoil the
  // starting rotation.
  const engine::Vec3 fromPosition = transform()->position();
  const engine::Quat fromRotation = transform()->rotation();
  set_state(State::Follow);
  // Leaving free look starts the glide back, which would pull the camera home and end on
  // the old rotation; the blit owns the camera until it ends.
  if (glide_) StopRoutine(glide_);
  glide_ = {};
  isTransiting = true;
  engine::Ref<CameraFollow> follower = engine::FindObjectOfType<CameraFollow>();
  // The follower's own following is off while the loop below copies this camera's pose to it, and
  // comes back on once its offset has been refreshed.
  if (follower) follower->set_isFollowing(false);
  float t = 0.0f;
  for (;;) {
    t += engine::Time::deltaTime() / kBlitSeconds;
    // If the reference becomes empty midway, the camera stays where it is but the time runs on, so
    // the flags are still cleared at the end.
    if (camera) {
      const float k = engine::Clamp01(t);
      transform()->set_position(glm::mix(fromPosition, camera->transform()->position(), k));
      transform()->set_rotation(glm::slerp(fromRotation, camera->transform()->rotation(), k));
    }
    if (follower) {
      follower->transform()->SetPositionAndRotation(transform()->position(),
                                                    transform()->rotation());
    }
    co_await engine::EndOfFrame{};
    if (t >= kDone) break;
  }
  // Measures the offset from the place just reached and turns the camera to the target, so the
  // final aim is the target's, not the virtual camera's. Copying it to startOffset below makes
  // this the standard offset for later follows and glides.
  UpdateOffset();
  if (follower) follower->UpdateOffset();
  if (fps) fps->InitView();
  startOffset = offset;
  if (follower) follower->set_isFollowing(true);
  isTransiting = false;
  isBlitting = false;
}
