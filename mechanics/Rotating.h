#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// A rigid body that turns steadily about the world up axis through the physics engine (a
/// kinematic rotation step each physics step), so that it sweeps and pushes what stands in its
/// way: rotating beams, bars and wheels.
class Rotating : public engine::Component {
  HR_COMPONENT(Rotating)

  /// The body that turns.
  engine::Ref<engine::Rigidbody> rotatingPart;
  /// Degrees per second about the world up axis.
  float speed = 40.0f;
  /// Euler angles (degrees) and rotation last computed.
  engine::Vec3 rotVector{0.0f};
  engine::Quat newRotation{1.0f, 0.0f, 0.0f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("rotatingPart", rotatingPart);
    v("speed", speed);
  }

  void FixedUpdate() override;

  /// Seconds until the turning box colliders of the body pass over the vertical line through
  /// point (seen from above, widened by radius metres), looking at most horizon seconds ahead;
  /// a large number when they do not, or when the Rotating is switched off. Their heights are in
  /// Heights.
  float SecondsUntilSweep(const engine::Vec3& point, float radius, float horizon) const;
  /// The lowest and highest world heights of the body's box colliders (metres).
  engine::Vec2 Heights() const;
};
