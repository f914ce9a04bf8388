#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CrossyCarSpawnerScript;

/// On a road piece: its two lanes' car spawners, through which the level sets the road's car
/// speed.
class VelocityChangers : public engine::Component {
  HR_COMPONENT(VelocityChangers)

  engine::Ref<CrossyCarSpawnerScript> velocityScript1;
  engine::Ref<CrossyCarSpawnerScript> velocityScript2;

  template <class V>
  void Reflect(V& v) {
    v("velocityScript1", velocityScript1);
    v("velocityScript2", velocityScript2);
  }

  /// Sets the car speed of both lanes (units per second); a missing spawner is skipped.
  void SetSpeed(float speed);
};
