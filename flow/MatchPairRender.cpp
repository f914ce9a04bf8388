/*
 * Dresses a studio figure and films it into a texture. LoadCharacter is the full path for a bot:
 * it creates or looks up the CharacterInfo, loads the figure from it, directs the camera and
 * passes the same info on to the portrait. The LoadFigure overload that takes ids places the model
 * and hat; the one that takes a CharacterInfo calls it and adds the skin.
 */
#include "flow/MatchPairRender.h"

#include "actors/BaseActor.h"
#include "actors/Character.h"
#include "flow/MatchItem.h"
#include "flow/PlayerMatchManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"

HR_REGISTER_COMPONENT(MatchPairRender, "MatchPairRender")

void MatchPairRender::LoadCharacter(int id, engine::Texture* render, MatchItem* matchItem,
                                    const std::string& randomName, int randomHat) {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  CharacterInfo info;
  if (match.isNewMatch) {
    info = CharacterInfo(BaseActor::GetRandomCharacterId(), randomName, randomHat);
    LoadFigure(info);
    // The record only appends, so the bot's index equals id only if the caller empties the list
    // and then goes through the ids 0, 1, 2 in order, as PlayerMatchManager::CreateMatch does.
    PlayerMatchManager::SaveCharacter(info);
  } else {
    engine::Log::Info("load old player!");
    // at() throws for an id beyond the record, so a continuing match needs a stored bot for every
    // slot shown.
    info = match.matchesCharacters.at(static_cast<size_t>(id));
    LoadFigure(info);
  }
  RenderInto(render);
  if (!matchItem) return;
  // The info must be set first, because ApplyData writes the label from it.
  matchItem->set_info(info);
  matchItem->ApplyData();
  matchItem->FindMatch(id, player ? player->loadedCharacter() : nullptr);
}

Character* MatchPairRender::LoadFigure(int characterId, int hatId) {
  if (!player) return nullptr;
  Character* model = player->LoadCharacter(characterId);
  // The offset is added to the position the model already has, so applying it on every call would
  // move the figure further each time.
  if (!raised_) {
    model->transform()->set_localPosition(model->transform()->localPosition() +
                                          model->homeSelectOffset);
    raised_ = true;
  }
  model->LoadHat(hatId);
  return model;
}

Character* MatchPairRender::LoadFigure(const CharacterInfo& info) {
  Character* model = LoadFigure(info.id, info.hatId);
  if (model) model->LoadSkin(info);
  return model;
}

void MatchPairRender::SetBool(std::string_view name, bool value) {
  if (!player) return;
  if (engine::Animator* animator = player->animator()) animator->SetBool(name, value);
}

engine::Camera* MatchPairRender::studio() const {
  return gameObject()->GetComponentInChildren<engine::Camera>(true);
}

void MatchPairRender::RenderInto(engine::Texture* render) {
  if (engine::Camera* camera = studio()) camera->set_targetTexture(render);
}
