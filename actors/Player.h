#pragma once

#include "actors/BaseActor.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class RuleManager;

/// The contestant steered by the person at the screen: the "Player" joystick walks it relative
/// to the main camera, the jump button or Space jumps, and obstacles knock it down until a
/// falling check finds ground under it again.
class Player : public BaseActor {
  HR_COMPONENT(Player)

  /// Size of the forward impulse applied each frame while the joystick is held (newton-seconds).
  float moveVelc = 2.0f;
  /// Size of the upward jump impulse (newton-seconds).
  float jumpVelc = 2.0f;
  /// Cap on the absolute x and z velocity of the body (metres per second), each separately.
  float maxForce = 20.0f;
  /// Seconds the animator's "Speed" needs to go from 0 to 1 or back.
  float transitionDuration = 0.1f;
  /// Seconds after a jump before the first ground check.
  float delayGroundCheck = 0.5f;
  /// A display figure: loads no model of its own and ignores input.
  bool dontLoadCharacter = false;
  /// A jump is allowed; false from a jump until the ground check succeeds.
  bool jumpable = true;
  /// The running falling check, if any.
  engine::RoutineHandle fc;
  /// Knocked down: all per-frame control stops.
  bool isBlockControl = false;
  /// The facing set by the last move.
  engine::Quat myRot{1.0f, 0.0f, 0.0f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("moveVelc", moveVelc);
    v("jumpVelc", jumpVelc);
    v("maxForce", maxForce);
    v("transitionDuration", transitionDuration);
    v("delayGroundCheck", delayGroundCheck);
    v("dontLoadCharacter", dontLoadCharacter);
  }

  /// Jumps with an upward impulse of jumpVelc, if the level runs, the contestant is still in
  /// it, on the ground since the last jump and not knocked down; fires "Jump".
  void Jump();
  /// Knocked down: control stops and "Hit" is set until a falling check finds ground; a second
  /// knock restarts the check.
  void DeactiveControl() override;

  /// Finds the body and loads the player's selected model, unless this is a display figure.
  void Start() override;
  /// Reads Space and the "Player" joystick and moves, while the level runs.
  void Update() override;

 private:
  void Move();
  /// Whether the contestant may act now: the level runs (or there is no level) and it has
  /// neither qualified nor been eliminated.
  bool InPlay() const;
  /// A collider other than the player's own overlaps the 0.5 m sphere at the feet.
  bool OnGround() const;
  engine::Routine JumpGroundCheck();
  engine::Routine FallingCheck();
  void SetSpeed(float value);
  float Speed() const;
  void SetHit(bool value);
};
