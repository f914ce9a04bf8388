#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

/// Runs its object round a circle in the XZ plane, facing the way it goes: a contestant doing
/// laps (with a trail behind it).
class DemoOrbit : public engine::Component {
  HR_COMPONENT(DemoOrbit)
  engine::Vec3 center{0.0f};
  /// Metres.
  float radius = 3.0f;
  /// Degrees per second (negative: clockwise seen from above).
  float degreesPerSecond = 60.0f;
  /// Degrees round the circle at time 0.
  float startAngle = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("center", center);
    v("radius", radius);
    v("degreesPerSecond", degreesPerSecond);
    v("startAngle", startAngle);
  }
  void Update() override;
};

}  // namespace app
