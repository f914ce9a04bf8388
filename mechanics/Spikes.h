#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {
class Animator;
}

/// Spikes that rise and sink: the animator's "Active" flips every attackTime seconds, the first
/// time after beginAt × attackTime, so neighbouring traps can run out of step. The animation
/// moves the spikes; what they do to contestants is up to their colliders.
class Spikes : public engine::Component {
  HR_COMPONENT(Spikes)

  /// Seconds between toggles (game time).
  float attackTime = 2.0f;
  /// Phase: the first toggle comes after beginAt × attackTime seconds.
  float beginAt = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("attackTime", attackTime);
    v("beginAt", beginAt);
    engine::CheckField(v, "attackTime", attackTime > 0, "expected seconds above 0");
    engine::CheckField(v, "beginAt", beginAt >= 0, "expected a phase of 0 or more");
  }

  /// Flips "Active": raised spikes sink, sunk ones rise.
  void UpdateTrap();

  /// Starts the toggles.
  void Awake() override;
};
