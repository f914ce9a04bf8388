#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

/// A hammer that swings on a beat and knocks down every contestant it hits. It sits on the
/// swinging arm, whose body reports the hits; the swing is the animation of the "Hit" trigger
/// of the animator that turns the arm (below the hammer's object, or else above it, since an
/// animator never moves its own object).
class Hammer : public engine::Component {
  HR_COMPONENT(Hammer)

  /// Seconds between swings (real time).
  float delay = 2.0f;

  template <class V>
  void Reflect(V& v) {
    v("delay", delay);
  }

  /// Swings now and again every delay real seconds.
  void Hit();

  /// Finds the animator and swings the first time.
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::Animator> animator_;
};
