#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

/// A boxing-glove arm that shoots out and back on a cycle: after startDelay it rests delay
/// seconds, extends its scale to target over duration, retracts over duration, and again. The
/// Punch strikers below it hit only while it is extending or held out.
class PunchGloves : public engine::Component {
  HR_COMPONENT(PunchGloves)

  /// Local scale of the arm at full extension.
  engine::Vec3 target{1.0f};
  /// Seconds of rest before each punch (real time).
  float delay = 1.0f;
  /// Seconds to extend, and again to retract (real time).
  float duration = 0.25f;
  /// Seconds before the first cycle (game time).
  float startDelay = 0.0f;
  /// True while the arm extends and holds.
  bool punching = false;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("delay", delay);
    v("duration", duration);
    v("startDelay", startDelay);
  }

  /// One cycle: rest delay, extend over duration (punching), retract over duration; the next
  /// cycle follows at once. All in real seconds.
  void Punch();

  /// Records the rest scale and starts the first cycle after startDelay game seconds.
  void Start() override;

  const engine::Vec3& startScale() const { return startScale_; }

 private:
  engine::Routine FirstCycle();
  void Extend();
  void Retract();

  engine::Vec3 startScale_{1.0f};
};
