#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BigArmCrumble;

/// The big machine's target mark: each time it is shown it stands at a freshly drawn distance
/// out along its parent's forward axis (the head's aim), between nearDistance and farDistance,
/// and keeps that place until it is hidden, so the spot a player sees is the spot the balls hit.
/// Once the arena's ground crumbles (crumble), the machine aims at what is left of it: the mark
/// stands on the middle of the standing panel nearest the drawn place.
class BigArmMark : public engine::Component {
  HR_COMPONENT(BigArmMark)

  float nearDistance = 5.0f;
  float farDistance = 13.0f;
  engine::Ref<BigArmCrumble> crumble;

  template <class V>
  void Reflect(V& v) {
    v("nearDistance", nearDistance);
    v("farDistance", farDistance);
    v("crumble", crumble);
  }

  void OnEnable() override;
};
