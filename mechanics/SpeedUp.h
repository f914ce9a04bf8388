#pragma once

#include "platform/core/Component.h"

class Rotating;

/// Turns the Rotating beam of its object faster as a round goes on: every `every` seconds after
/// "GO" its speed grows by `step` degrees per second (in the direction it already turns), up to
/// `maxSpeed`. A field of a few nimble contestants could otherwise jump the same beams for ever;
/// a faster beam leaves less room between passes, so every round comes to its end.
class SpeedUp : public engine::Component {
  HR_COMPONENT(SpeedUp)

  /// Seconds between two steps.
  float every = 10.0f;
  /// Degrees per second added at each step.
  float step = 5.0f;
  /// The fastest the beam turns, degrees per second.
  float maxSpeed = 120.0f;

  template <class V>
  void Reflect(V& v) {
    v("every", every);
    v("step", step);
    v("maxSpeed", maxSpeed);
  }

  void Update() override;

 private:
  /// Seconds of the round run so far (from "GO").
  float roundTime_ = 0.0f;
  int steps_ = 0;
};
