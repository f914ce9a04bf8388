#pragma once

#include "platform/core/Component.h"

/// Knocks down every contestant that touches it, by collision or by entering its trigger.
class Knockout : public engine::Component {
  HR_COMPONENT(Knockout)
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
