#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

/// Bobs its object up and down around where it started: hovering coins, bouncing balls.
class DemoBob : public engine::Component {
  HR_COMPONENT(DemoBob)
  /// Metres above the start at the top of the bob.
  float height = 0.3f;
  /// Bobs per second.
  float frequency = 1.0f;
  /// Fraction of a bob to start at, so neighbours do not move in step.
  float phase = 0.0f;
  /// Bounce (always above the start, quick at the bottom) instead of a smooth wave.
  bool bounce = false;

  template <class V>
  void Reflect(V& v) {
    v("height", height);
    v("frequency", frequency);
    v("phase", phase);
    v("bounce", bounce);
  }
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 start_{0.0f};
};

}  // namespace app
