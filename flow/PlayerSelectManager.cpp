#include "flow/PlayerSelectManager.h"

#include "flow/GameConfig.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(PlayerSelectManager, "PlayerSelectManager")

std::string PlayerSelectManager::Data::Problem() const {
  const int characters = static_cast<int>(GameConfig::Require().data.characters.size());
  if (currentCharacter >= 0 && currentCharacter < characters) return "";
  return "/currentCharacter: expected a character id from 0 to " + std::to_string(characters - 1) +
         ", found " + std::to_string(currentCharacter);
}
