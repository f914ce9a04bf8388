#pragma once

#include "platform/core/Component.h"

/// Sits on a rotating beam's body: whoever the beam hits is knocked down and flung away from
/// the beam's pivot and on along its turn, as a swat would. Put it beside the Rotating whose
/// body carries the beam's colliders.
class BeamKnock : public engine::Component {
  HR_COMPONENT(BeamKnock)

  /// Speeds given to a contestant hit (metres per second): straight away from the pivot, along
  /// the beam's turn, and up.
  float outward = 5.0f;
  float along = 3.0f;
  float up = 2.5f;

  template <class V>
  void Reflect(V& v) {
    v("outward", outward);
    v("along", along);
    v("up", up);
  }

  void OnCollisionEnter(const engine::Collision& collision) override;
};
