/*
 * Keeps yaw and pitch as two separate target rotations, seeded by Init, that grow with each step's
 * input and are then applied to the two transforms. The same input decides the controller's state.
 */
#include "camera/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraController.h"
#include "platform/core/Transform.h"

void MouseLook::Init(const engine::Transform* character, const engine::Transform* camera,
                     CameraController* controller) {
  m_CharacterTargetRot = character->localRotation();
  m_CameraTargetRot = camera->localRotation();
  cc = controller;
}

void MouseLook::LookRotation(engine::Transform* character, engine::Transform* camera,
                             engine::Vec2 input, float stepSeconds) {
  const float yRot = input.x * XSensitivity;
  const float xRot = input.y * YSensitivity;
  // The threshold applies after scaling: at sensitivity 2 a push of 0.004 gives 0.008 and counts
  // as released, while 0.006 gives 0.012 and turns the view.
  if (std::abs(xRot) + std::abs(yRot) <= 0.01f) {
    if (cc) cc->set_state(CameraController::State::Follow);
    return;
  }
  if (cc) cc->set_state(CameraController::State::FreeLook);

  m_CharacterTargetRot = m_CharacterTargetRot * engine::QuatFromEuler({0.0f, yRot, 0.0f});
  m_CameraTargetRot = m_CameraTargetRot * engine::QuatFromEuler({-xRot, 0.0f, 0.0f});
  if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);

  if (smooth) {
    // A smoothTime of 5 with a 0.02 s step moves a tenth of the way to the target.
    const float k = smoothTime * stepSeconds;
    character->set_localRotation(glm::slerp(character->localRotation(), m_CharacterTargetRot, k));
    camera->set_localRotation(glm::slerp(camera->localRotation(), m_CameraTargetRot, k));
  } else {
    character->set_localRotation(m_CharacterTargetRot);
    camera->set_localRotation(m_CameraTargetRot);
  }
  // Must follow the rotations, so that the controller works from the new pose.
  if (cc) cc->UpdateOffset();
}

engine::Quat MouseLook::ClampRotationAroundXAxis(engine::Quat q) const {
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1.0f;
  // For a pure pitch, x / w is the tangent of half the angle: 100 degrees gives tan 50, comes back
  // as 100 and is clamped to 90.
  float angleX = glm::degrees(2.0f * std::atan(q.x));
  angleX = std::clamp(angleX, MinimumX, MaximumX);
  q.x = std::tan(glm::radians(0.5f * angleX));
  return q;
}
