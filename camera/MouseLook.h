#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}
class CameraController;

/// Turns a view by the look joystick: yaw on a pivot (the "character"), pitch on the camera
/// below it, optionally clamped and smoothed. Pushing the joystick puts the camera controller
/// into free look; letting it go hands the camera back to the follow.
class MouseLook {
 public:
  /// Yaw degrees per unit of horizontal look input per physics step.
  float XSensitivity = 2.0f;
  /// Pitch degrees per unit of vertical look input per physics step.
  float YSensitivity = 2.0f;
  bool clampVerticalRotation = true;
  /// Pitch limits in degrees.
  float MinimumX = -90.0f;
  float MaximumX = 90.0f;
  /// Slerp towards the target rotations instead of setting them.
  bool smooth = false;
  /// Slerp rate: the fraction per step is smoothTime × step time.
  float smoothTime = 5.0f;
  /// Target rotation of the pivot (yaw).
  engine::Quat m_CharacterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  /// Target local rotation of the camera (pitch).
  engine::Quat m_CameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  /// The controller this look switches between follow and free look.
  engine::Ref<CameraController> cc;

  template <class V>
  void Reflect(V& v) {
    v("XSensitivity", XSensitivity);
    v("YSensitivity", YSensitivity);
    v("clampVerticalRotation", clampVerticalRotation);
    v("MinimumX", MinimumX);
    v("MaximumX", MaximumX);
    v("smooth", smooth);
    v("smoothTime", smoothTime);
  }

  /// Starts from the character's and the camera's current local rotations; remembers cc.
  void Init(const engine::Transform* character, const engine::Transform* camera,
            CameraController* controller);
  /// One physics step of look input (axes in [-1, 1]): below a dead amount hands the camera to
  /// the follow; otherwise enters free look, turns character and camera by the sensitivities
  /// and re-aims the camera at its target.
  void LookRotation(engine::Transform* character, engine::Transform* camera, engine::Vec2 input,
                    float stepSeconds);

 private:
  engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;
};
