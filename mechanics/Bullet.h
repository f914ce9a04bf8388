#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// A ball fired by a gun: once shot it is driven along its firing direction and pressed down
/// every frame and spins, for destroyDelay seconds. It knocks contestants over by its mass and
/// speed alone.
class Bullet : public engine::Component {
  HR_COMPONENT(Bullet)

  /// Forward and downward push per frame (newtons, for one physics step).
  float force = 1000.0f;
  /// Lifetime in seconds after firing.
  float destroyDelay = 5.0f;
  /// Spin factor: the torque per frame is (1, 1, 1) × 360 × torque newton-metres.
  float torque = 1.0f;
  /// Set when fired.
  bool isShooting = false;
  float speedMult = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("force", force);
    v("destroyDelay", destroyDelay);
    v("torque", torque);
  }

  /// Fires the ball along its forward axis with a speed factor; it is destroyed destroyDelay
  /// seconds later.
  void Shot(float speedMult);

  void Update() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  // The forward axis when fired: the ball spins, so its own forward axis tumbles.
  engine::Vec3 direction_{0.0f, 0.0f, 1.0f};
};
