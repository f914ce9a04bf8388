#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class Collision;
}

/// A car of a traffic lane: it drives along its own forward axis at speed and leaves the road
/// (back to the spawn pool, or destroyed when it came from none) in the first frame in which it
/// has passed the lane's end. A contestant it runs into is knocked down and thrown aside.
class CarScript : public engine::Component {
  HR_COMPONENT(CarScript)

  /// Units per second.
  float speed = 8.0f;
  /// World x of the lane's end.
  float destroyObjectx = 0.0f;
  /// The car travels towards smaller world x.
  bool movingLeft = false;
  /// Impulse (newton seconds) given to a contestant it hits: knockForce along the car's way
  /// (and half of it out of the lane), knockLift upwards.
  float knockForce = 7.0f;
  float knockLift = 3.0f;

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("destroyObjectx", destroyObjectx);
    v("movingLeft", movingLeft);
    v("knockForce", knockForce);
    v("knockLift", knockLift);
  }

  /// Whether the car has passed world x = end in its direction.
  bool PastLaneEnd() const;
  /// Half its length (metres) along its way, from its box collider; 2 m without one.
  float HalfLength() const;

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
