/*
 * Turns clicks on this object's button into player jumps: Start looks both up once, and each click
 * then goes through Jump.
 */
#include "actors/PlayerJumpInput.h"

#include "actors/Player.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"

HR_REGISTER_COMPONENT(PlayerJumpInput, "PlayerJumpInput")

void PlayerJumpInput::Start() {
  player = engine::FindObjectOfType<Player>();
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("PlayerJumpInput: no Button on " + gameObject()->name());
    return;
  }
  // The listener tests a Ref on each click, so one that comes after this component is gone does
  // nothing.
  engine::Ref<PlayerJumpInput> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Jump();
  });
}

void PlayerJumpInput::Jump() {
  if (player) player->Jump();
}
