#pragma once

#include "actors/BaseActor.h"
#include "flow/CharacterInfo.h"

/// A computer-driven contestant. This holds the bot's identity and its answer to isPlayer,
/// which the level controller and the character model read; the way it walks the course comes
/// with the bot controller.
class Enemy : public BaseActor {
  HR_COMPONENT(Enemy)

  /// The bot's identity: model, name, hat and colours.
  CharacterInfo info;
  /// The bot's index in the match record's matchesCharacters, as the level controller knows it.
  int qualifiedId = 0;

  template <class V>
  void Reflect(V& v) {
    v("qualifiedId", qualifiedId);
  }

  bool isPlayer() const override { return false; }

  /// Stores the bot's identity: its qualified id and its CharacterInfo.
  void LoadInfo(int id, const CharacterInfo& characterInfo);
};
