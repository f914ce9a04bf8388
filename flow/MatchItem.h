#pragma once

#include "flow/CharacterInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

class Character;

/// One portrait of the match-making list: the bot's live picture and name, shown once the bot
/// is found, with the searching placeholder before that.
class MatchItem : public engine::Component {
  HR_COMPONENT(MatchItem)

  /// Shown while the slot is still searching.
  engine::Ref<engine::GameObject> matching;
  /// Shown once the bot is found.
  engine::Ref<engine::GameObject> foundMatch;
  /// Kept hidden on this screen.
  engine::Ref<engine::GameObject> eliminated;
  engine::Ref<engine::Label> playerName;
  /// Shows the bot's render texture.
  engine::Ref<engine::RawImage> playerRender;

  template <class V>
  void Reflect(V& v) {
    v("matching", matching);
    v("foundMatch", foundMatch);
    v("eliminated", eliminated);
    v("playerName", playerName);
    v("playerRender", playerRender);
  }

  /// Writes the bot's name in its colour.
  void ApplyData();
  /// The bot of slot id has been dressed: the entry shrinks to nothing and, if the bot plays
  /// the coming level, pops in after 1 + d * id real seconds (d drawn in [delayMatchPlayer / 2,
  /// delayMatchPlayer]); a bot out of the match only counts itself done at once and stays
  /// invisible. Lowers PlayerMatchManager::matching exactly once either way.
  void FindMatch(int id, Character* character);
  /// A bot that plays: the entry grows to full size over 1 s, the figure flies, and a second
  /// later the counter counts it. Nothing when isQualified is false.
  void Qualified(bool isQualified);

  void set_info(const CharacterInfo& value) { info_ = value; }
  const CharacterInfo& info() const { return info_; }
  Character* character() const { return character_.get(); }

 private:
  CharacterInfo info_;
  engine::Ref<Character> character_;
};
