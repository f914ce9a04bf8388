#include "actors/Player.h"

#include "flow/PlayerSelectManager.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(Player, "Player")

void Player::Start() {
  if (dontLoadCharacter) return;
  LoadCharacter(PlayerSelectManager::Data::instance().currentCharacter);
}
