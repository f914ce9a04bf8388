#pragma once

#include "platform/core/Component.h"

/// Starts the animation of the animator below it at a chosen phase, so that copies of one
/// animated obstacle placed side by side move out of step: the state "Action" on layer 0 plays
/// from normalized time startTime.
class AnimationTime : public engine::Component {
  HR_COMPONENT(AnimationTime)

  /// Normalized start time, 0 to 1.
  float startTime = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("startTime", startTime);
  }

  /// Before the first frame: the animator below wakes after this object and would start over.
  void Start() override;
};
