#pragma once

#include "platform/core/Component.h"

/// A pendulum: swings its object to and fro about one of its own axes, swingAngle degrees each
/// side of where it hangs at rest, at swingAngle × swingSpeed degrees per second.
class Swing : public engine::Component {
  HR_COMPONENT(Swing)

  /// The object's own axis the pendulum turns about.
  enum class Axis { X = 0, Y = 1, Z = 2 };

  Axis axis = Axis::Y;
  /// Amplitude in degrees each side of rest.
  float swingAngle = 30.0f;
  /// Speed factor.
  float swingSpeed = 1.0f;
  /// Swinging towards the negative side.
  bool reverseAngle = false;

  template <class V>
  void Reflect(V& v) {
    v("axis", axis);
    v("swingAngle", swingAngle);
    v("swingSpeed", swingSpeed);
    v("reverseAngle", reverseAngle);
  }

  void Update() override;
  /// The local rotation's angle about axis, in (-180, 180] degrees.
  float Angle() const;
};
