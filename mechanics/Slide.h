#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

/// A surface that shoves whoever lands on it: a contestant touching it gets force added to its
/// body (world axes, over one physics step). Anything else is left alone. A bot whose
/// navigation agent holds its body feels nothing.
class Slide : public engine::Component {
  HR_COMPONENT(Slide)

  /// Newtons (for one physics step), world axes.
  engine::Vec3 force{0.0f, 0.0f, 1.0f};

  template <class V>
  void Reflect(V& v) {
    v("force", force);
  }

  void OnCollisionEnter(const engine::Collision& collision) override;
};
