#pragma once

#include "platform/core/Component.h"

/// A solid zone that ends the level as lost when the player's contestant touches it; bots pass
/// it by.
class DeathZone : public engine::Component {
  HR_COMPONENT(DeathZone)
  void OnCollisionEnter(const engine::Collision& collision) override;
};
