#pragma once

#include "platform/core/Component.h"

/// A rolling log: blasts every contestant it runs into away from its centre, and is gone ten
/// seconds after it appears.
class RollerObstacle : public engine::Component {
  HR_COMPONENT(RollerObstacle)

  /// Explosion force (newtons, for one physics step, at the centre).
  float force = 500.0f;
  /// Radius of its sphere collider, or else of its capsule collider (metres), taken at start.
  float radius = 0.5f;

  template <class V>
  void Reflect(V& v) {
    v("force", force);
  }

  /// Takes the collider's radius and schedules the log's end.
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
