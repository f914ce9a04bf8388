/*
 * Turns a rigid body about the vertical and lets other code ask when and at what heights it will
 * sweep past. FixedUpdate does the turning, while SecondsUntilSweep predicts it from the same
 * speed and the current pose without moving anything. Both queries read the box colliders on the
 * body's object and below it.
 */
#include "mechanics/Rotating.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(Rotating, "Rotating")

void Rotating::FixedUpdate() {
  engine::Rigidbody* body = rotatingPart.get();
  if (!body) return;
  const engine::Vec3 euler = engine::EulerFromQuat(body->rotation());
  // At speed 40 and a physics step of 0.02 s this adds 0.8 degrees.
  rotVector = euler + engine::Vec3{0.0f, speed, 0.0f} * engine::Time::fixedDeltaTime();
  newRotation = engine::QuatFromEuler(rotVector);
  body->MoveRotation(newRotation);
}

namespace {
/// Degrees between two looks ahead of a sweep.
constexpr float kSweepStep = 2.0f;
}  // namespace

float Rotating::SecondsUntilSweep(const engine::Vec3& point, float radius, float horizon) const {
  constexpr float kNever = std::numeric_limits<float>::max();
  const engine::Rigidbody* body = rotatingPart.get();
  // A beam switched off (before "GO", or waiting to join the round) stands still: it sweeps
  // nothing.
  if (!body || !enabled() || std::abs(speed) < 1e-3f) return kNever;
  const engine::Vec3 pivot = body->transform()->position();
  const auto boxes = body->gameObject()->GetComponentsInChildren<engine::BoxCollider>();
  const float turn = std::abs(speed) * horizon;
  const float side = speed > 0.0f ? 1.0f : -1.0f;
  // At speed 40 and horizon 1.5 the search covers 60 degrees; a first hit at a = 30 returns 0.75
  // s, and a point already covered returns 0. Times come in multiples of kSweepStep / |speed|.
  for (float a = 0.0f; a <= turn; a += kSweepStep) {
    // The body turned by a from now sees the point where the point turned back by a is now.
    const engine::Quat back = glm::angleAxis(glm::radians(-a * side), engine::kUp);
    const engine::Vec3 seen = pivot + back * (point - pivot);
    for (const engine::BoxCollider* box : boxes) {
      const engine::Transform* t = box->transform();
      const engine::Vec3 local = t->InverseTransformPoint(seen) - box->center();
      const engine::Vec3 scale = t->lossyScale();
      const engine::Vec3 half = box->size() * 0.5f;
      // The test runs in the box's local space, where its size is unscaled, so the world radius is
      // divided by the scale: 0.5 m at scale 2 becomes 0.25. Height is left out, which is why
      // callers need Heights as well.
      if (std::abs(local.x) <= half.x + radius / std::abs(scale.x) &&
          std::abs(local.z) <= half.z + radius / std::abs(scale.z)) {
        return a / std::abs(speed);
      }
    }
  }
  return kNever;
}

engine::Vec2 Rotating::Heights() const {
  // Starts inverted, so without a body or boxes the lowest stays above the highest and no height
  // lies between them.
  engine::Vec2 range{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  const engine::Rigidbody* body = rotatingPart.get();
  if (!body) return range;
  for (const engine::BoxCollider* box :
       body->gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
    const engine::Transform* t = box->transform();
    const float middle = t->TransformPoint(box->center()).y;
    const float half = 0.5f * box->size().y * std::abs(t->lossyScale().y);
    range.x = std::min(range.x, middle - half);
    range.y = std::max(range.y, middle + half);
  }
  return range;
}
