#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

/// Turns its object at a steady rate: the simplest moving thing of the demo scenes.
class DemoSpin : public engine::Component {
  HR_COMPONENT(DemoSpin)
  /// Degrees per second around each local axis.
  engine::Vec3 degreesPerSecond{0.0f, 90.0f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("degreesPerSecond", degreesPerSecond);
  }
  void Update() override;
};

}  // namespace app
