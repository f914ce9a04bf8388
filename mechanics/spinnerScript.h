#pragma once

#include "platform/core/Component.h"

/// A spinning bar: turns by fixed angles every frame (not per second) about the world axes and
/// gives every body it hits a push towards its pivot.
class spinnerScript : public engine::Component {
  HR_COMPONENT(spinnerScript)

  /// Degrees turned per frame about the world x, y and z axes.
  float xAngle = 0.0f;
  float yAngle = 0.0f;
  float zAngle = 0.0f;
  /// Push force (newtons, for one physics step).
  float magnitude = 5000.0f;

  template <class V>
  void Reflect(V& v) {
    v("xAngle", xAngle);
    v("yAngle", yAngle);
    v("zAngle", zAngle);
    v("magnitude", magnitude);
  }

  void Update() override;
  /// Logs the hit and pushes the other side's body, if it has one, towards the pivot.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
