#pragma once

#include "platform/core/Component.h"

/// The big machine's target mark: each time it is shown it stands at a freshly drawn distance
/// out along its parent's forward axis (the head's aim), between nearDistance and farDistance,
/// and keeps that place until it is hidden, so the spot a player sees is the spot the balls hit.
class BigArmMark : public engine::Component {
  HR_COMPONENT(BigArmMark)

  float nearDistance = 5.0f;
  float farDistance = 13.0f;

  template <class V>
  void Reflect(V& v) {
    v("nearDistance", nearDistance);
    v("farDistance", farDistance);
  }

  void OnEnable() override;
};
