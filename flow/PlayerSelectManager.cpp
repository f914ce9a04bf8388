/*
 * Fills the home screen from the stored identity record. Start first resets the game through
 * RuleManager, then shows the figure and the name, and only after that listens to the name field.
 * From then on each edit goes from the field into the record, and LoadPlayerName writes the record
 * back to the field.
 */
#include "flow/PlayerSelectManager.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Player.h"
#include "flow/GameConfig.h"
#include "platform/data/ComponentRegistry.h"
#include "rules/RuleManager.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(PlayerSelectManager, "PlayerSelectManager")

void PlayerSelectManager::Start() {
  RuleManager::ResetGame();
  ShowSelectedCharacter();
  LoadPlayerName();
  if (!playerName) return;
  engine::Ref<PlayerSelectManager> self(this);
  playerName->onValueChanged.AddListener([self](const std::string& value) {
    if (self) self->UpdatePlayerName(value);
  });
}

void PlayerSelectManager::CleanMatch() {
  RuleManager::ResetGame();
}

void PlayerSelectManager::UpdatePlayerName(const std::string& value) {
  Data::instance().playerName = value;
  LoadPlayerName();
}

void PlayerSelectManager::LoadPlayerName() {
  // The text is set without a notification because UpdatePlayerName calls this from the field's
  // own change listener; a notifying write would call that listener again.
  if (playerName) playerName->SetTextWithoutNotify(Data::instance().playerName);
}

void PlayerSelectManager::ShowSelectedCharacter() {
  if (!player) return;
  Character* model = player->LoadCharacter(Data::instance().currentCharacter);
  if (!model) return;
  // The offset is added to the current position, so this is meant to run once per loaded model.
  model->transform()->set_localPosition(model->transform()->localPosition() +
                                        model->homeSelectOffset);
  // A worn item beyond the catalogue (a save from a larger one) shows the last hat.
  const int last = static_cast<int>(GameConfig::Require().data.shopDataBase.itemsEquipt.size()) - 1;
  model->LoadHat(std::min(ShopManager::Data::instance().equiptItem, last));
  if (engine::Animator* animator = model->animator()) animator->SetBool("isDancing", true);
}

std::string PlayerSelectManager::Data::Problem() const {
  const int characters = static_cast<int>(GameConfig::Require().data.characters.size());
  // With 3 characters configured, ids 0 to 2 pass and 3 is reported.
  if (currentCharacter >= 0 && currentCharacter < characters) return "";
  return "/currentCharacter: expected a character id from 0 to " + std::to_string(characters - 1) +
         ", found " + std::to_string(currentCharacter);
}
