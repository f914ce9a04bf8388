/*
 * Takes one portrait from hidden to counted. FindMatch scales the entry to zero and decides
 * whether the bot takes part; for a bot that does, a delayed callback lowers the manager's
 * matching count and calls Qualified, which grows the entry and a second later raises _qualified.
 * The two counts have different jobs: matching reaching zero starts the manager's StartGame, and
 * _qualified fills the counter which that routine waits for.
 */
#include "flow/MatchItem.h"

#include <algorithm>

#include "actors/Character.h"
#include "flow/PlayerMatchManager.h"
#include "foundation/Delegate.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(MatchItem, "MatchItem")

namespace {

/// Whether the bot with qualified id plays the coming level: every bot of a new match, else
/// the bots the record still lists.
bool TakesPart(int id) {
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  if (match.isNewMatch) return true;
  return std::find(match.qualified.begin(), match.qualified.end(), id) != match.qualified.end();
}

}  // namespace

void MatchItem::ApplyData() {
  if (!playerName) return;
  playerName->text = info_.name;
  playerName->color = info_.playerColor;
}

void MatchItem::FindMatch(int id, Character* character) {
  character_ = character;
  engine::SetShown(matching.get(), false);
  engine::SetShown(foundMatch.get(), true);
  engine::SetShown(eliminated.get(), false);
  transform()->set_localScale(engine::Vec3{0.0f});
  PlayerMatchManager* manager = PlayerMatchManager::instance.get();
  if (!manager) return;
  const float d =
      engine::Random::Range(0.5f * manager->delayMatchPlayer, manager->delayMatchPlayer);
  // The manager counted this slot in advance, so a bot that sits out must still give its share
  // back, or matching would never reach zero.
  if (!TakesPart(id)) {
    manager->set_matching(manager->matching() - 1);
    return;
  }
  // The delay grows with the slot: at delayMatchPlayer 0.1, d lies between 0.05 and 0.1, so slot
  // 10 appears after 1.5 to 2 seconds. Each entry draws its own d, so neighbours are not evenly
  // spaced.
  Tavi::Delegate::Schedule(this, 1.0f + d * static_cast<float>(id), [this] {
    engine::SetShown(matching.get(), false);
    engine::SetShown(foundMatch.get(), true);
    if (PlayerMatchManager* m = PlayerMatchManager::instance.get())
      m->set_matching(m->matching() - 1);
    Qualified(true);
  });
}

void MatchItem::Qualified(bool isQualified) {
  if (!isQualified) return;
  engine::Tweens::Scale(transform(), 1.0f, 1.0f).SetRealTime();
  if (character_) {
    if (engine::Animator* animator = character_->animator()) animator->SetBool("isFlying", true);
  }
  Tavi::Delegate::Schedule(this, 1.0f, [] {
    PlayerMatchManager* manager = PlayerMatchManager::instance.get();
    if (!manager) return;
    manager->_qualified += 1;
    manager->UpdateQualified();
  });
}
