#pragma once

#include "platform/core/Component.h"

/// A rolling log: blasts every contestant it runs into away from its centre, and goes back to
/// the level's pool (or, without one, is destroyed) ten seconds after it appears.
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

  /// Takes the collider's radius.
  void Start() override;
  /// A log taken from the pool starts still, and its end is scheduled on its first frame.
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool fresh_ = false;
};
