/*
 * Turns the object a little each frame and reverses when the measured angle passes the limit.
 */
#include "mechanics/Swing.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(Swing, "Swing")

namespace {
engine::Vec3 UnitOf(Swing::Axis axis) {
  engine::Vec3 a{0.0f};
  a[static_cast<int>(axis)] = 1.0f;
  return a;
}
}  // namespace

float Swing::Angle() const {
  float angle = transform()->localEulerAngles()[static_cast<int>(axis)];
  // Folds the upper half of the turn to negative values: 350 becomes -10, comparable with
  // -swingAngle.
  if (angle > 180.0f) angle -= 360.0f;
  return angle;
}

void Swing::Update() {
  const float side = reverseAngle ? -1.0f : 1.0f;
  transform()->Rotate(UnitOf(axis) * swingAngle * side * swingSpeed * engine::Time::deltaTime());
  const float angle = Angle();
  // Only the limit ahead is tested, so an overshoot cannot reverse the swing twice.
  if (reverseAngle) {
    if (angle < -swingAngle) reverseAngle = false;
    return;
  }
  if (angle > swingAngle) reverseAngle = true;
}
