/*
 * Turns a flat world direction into a deflection of the "Player" joystick and holds or frees that
 * joystick. The direction is expressed in the main camera's flattened axes, scaled to unit length
 * and then driven into the input layer. PilotStick remembers whether it holds the joystick, so
 * releasing it twice has no further effect.
 */
#include "app/practice/PilotStick.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"

namespace app {

namespace {

engine::Vec3 Flat(engine::Vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

engine::Vec2 StickFor(const engine::Vec3& heading, const engine::Vec3& cameraRight,
                      const engine::Vec3& cameraUp, const engine::Vec3& cameraForward) {
  const engine::Vec3 r = Flat(cameraRight);
  engine::Vec3 u = Flat(cameraUp);
  if (engine::HorizontalLength(u) < 1e-4f) u = Flat(cameraForward);
  // Solves x * r + y * u = heading on the ground plane by Cramer's rule: with r (1, 0), u (0, 0.5)
  // and heading (0, 1) as x and z, det is 0.5 and the result (0, 2) is normalized to (0, 1).
  const float det = r.x * u.z - r.z * u.x;
  if (std::abs(det) < 1e-6f) return engine::Vec2{heading.x, heading.z};
  engine::Vec2 stick{(heading.x * u.z - heading.z * u.x) / det,
                     (r.x * heading.z - r.z * heading.x) / det};
  const float length = glm::length(stick);
  return length > 1e-6f ? stick / length : engine::Vec2{0.0f};
}

engine::Vec2 StickThroughMainCamera(const engine::Vec3& heading) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return engine::Vec2{heading.x, heading.z};
  const engine::Transform* view = camera->transform();
  return StickFor(heading, view->right(), view->up(), view->forward());
}

void HoldStick(const engine::Vec2& axes) {
  engine::Joystick::Get("Player").Drive(axes, true);
}

bool HoldStickToward(const engine::Vec3& direction) {
  const engine::Vec2 axes = StickThroughMainCamera(direction);
  if (glm::length(axes) < 1e-4f) return false;
  HoldStick(glm::normalize(axes));
  return true;
}

void ReleaseStick() {
  engine::Joystick::Get("Player").Drive(engine::Vec2{0.0f}, false);
}

void PilotStick::Steer(const engine::Vec3& direction) {
  // A refused direction leaves the joystick at its earlier deflection, so it must be let go here.
  if (!HoldStickToward(direction)) {
    Release();
    return;
  }
  holding_ = true;
}

void PilotStick::Release() {
  if (!holding_) return;
  ReleaseStick();
  holding_ = false;
}

}  // namespace app
