#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// A lift or shuttle platform: its body runs along target until the object is higher than
/// target.y, then along its recorded start position (taken as a direction from the world
/// origin) until it is lower than where it started, and again. Both runs are the unit vectors
/// of those two vectors themselves, so a lift that goes straight up and down stands on the
/// world's vertical axis, its start below the origin and target straight above it. The body
/// should be dynamic without gravity (a kinematic body does not move by velocity).
class PingPong : public engine::Component {
  HR_COMPONENT(PingPong)

  /// Direction of the outward run, and its height limit (y, world).
  engine::Vec3 target{0.0f};
  /// Run speed, metres per second.
  float speed = 1.0f;
  /// First rigid body among the object and its descendants, found before the first frame.
  engine::Ref<engine::Rigidbody> body;
  /// World position recorded before the first frame.
  engine::Vec3 start{0.0f};
  /// On the return run.
  bool reverse = false;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("speed", speed);
    v("reverse", reverse);
  }

  void Start() override;
  void FixedUpdate() override;
};
