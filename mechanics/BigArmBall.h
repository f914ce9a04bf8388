#pragma once

#include "platform/core/Component.h"

/// A ball of the big machine: a contestant its trigger volume reaches is thrown away from the
/// ball's centre (flat, with a lift) and knocked down. Balls fly where the target mark showed,
/// so whoever stands on the mark when a ball comes down is knocked off it, towards the edge.
class BigArmBall : public engine::Component {
  HR_COMPONENT(BigArmBall)

  /// Flat speed given to a struck contestant, away from the ball (m/s of a 1 kg body).
  float push = 10.0f;
  /// Upward speed given with it.
  float lift = 3.5f;

  template <class V>
  void Reflect(V& v) {
    v("push", push);
    v("lift", lift);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};
