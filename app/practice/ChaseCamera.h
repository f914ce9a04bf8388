#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace app {

/// A plain follow camera for course levels: it keeps the view direction it was placed with and
/// follows the player's contestant at a fixed world offset, easing towards it. A stand-in until
/// the level's camera controller takes this place.
class ChaseCamera : public engine::Component {
  HR_COMPONENT(ChaseCamera)

  /// Camera position minus the followed contestant's position (metres).
  engine::Vec3 offset{0.0f, 9.0f, -11.0f};
  /// Share of the remaining way covered per frame (1 = stay exactly at the offset).
  float dampen = 0.2f;

  template <class V>
  void Reflect(V& v) {
    v("offset", offset);
    v("dampen", dampen);
  }

  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> target_;
};

}  // namespace app
