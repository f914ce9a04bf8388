#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class PunchGloves;

/// The striking end of a boxing-glove arm: a contestant it touches while its glove is punching
/// gets the impulse fDirection and is knocked down.
class Punch : public engine::Component {
  HR_COMPONENT(Punch)

  /// Impulse given to a struck contestant, world axes (newton-seconds).
  engine::Vec3 fDirection{0.0f};
  /// The nearest PunchGloves on this object or an ancestor, found at creation.
  engine::Ref<PunchGloves> pg;

  template <class V>
  void Reflect(V& v) {
    v("fDirection", fDirection);
  }

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
