#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Player;

/// The on-screen jump button: a tap makes the scene's player jump.
class PlayerJumpInput : public engine::Component {
  HR_COMPONENT(PlayerJumpInput)

  /// The scene's player, found before the button's first frame.
  engine::Ref<Player> player;

  /// Finds the player and listens to the button on this object.
  void Start() override;
  /// Forwards to the player's Jump.
  void Jump();
};
