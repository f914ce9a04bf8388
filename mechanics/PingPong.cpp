/*
 * Moves a rigid body back and forth by setting its velocity anew on each physics step, with
 * reverse choosing the run and the object's height alone ending it.
 */
#include "mechanics/PingPong.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(PingPong, "PingPong")

namespace {
/// The unit vector of v; none for a zero vector (such a run stands still).
engine::Vec3 UnitOf(const engine::Vec3& v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : engine::Vec3{0.0f};
}
}  // namespace

void PingPong::Start() {
  start = transform()->position();
  body = gameObject()->GetComponentInChildren<engine::Rigidbody>();
}

void PingPong::FixedUpdate() {
  engine::Rigidbody* rigidbody = body.get();
  if (!rigidbody) return;
  const float height = transform()->position().y;
  // With target (0, 5, 0), start (0, -1, 0) and speed 2, velocity is (0, 2, 0) until y passes 5,
  // then (0, -2, 0) until y falls below -1.
  if (!reverse) {
    rigidbody->set_velocity(UnitOf(target) * speed);
    if (height > target.y) reverse = true;
    return;
  }
  rigidbody->set_velocity(UnitOf(start) * speed);
  if (height < start.y) reverse = false;
}
