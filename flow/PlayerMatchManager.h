#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/CharacterInfo.h"
#include "foundation/Serializable.h"
#include "foundation/Singleton.h"

/// The match-making manager of the "FindMatch" scene, owner of the match record.
class PlayerMatchManager : public Tavi::Singleton<PlayerMatchManager> {
  HR_COMPONENT(PlayerMatchManager)

  /// The match record: the state of the match in progress, carried from scene to scene and
  /// across runs. A bot's qualified id is its index in matchesCharacters.
  class Data : public Tavi::Serializable<Data> {
   public:
    static constexpr std::string_view fullTypeName = "PlayerMatchManager+Data";

    /// No match has ever been started here; the first match begins with level 0.
    bool firstTime = true;
    /// Number of the level to be played next (scene "Level_" + curL).
    int curL = 0;
    /// No match is in progress; the next match making creates a new field of bots.
    bool isNewMatch = true;
    /// Qualified ids of the bots that play the next level.
    std::vector<int> qualified;
    /// Level numbers of the current match in the order chosen, the level being played included.
    std::vector<int> playedLevels;
    /// Every bot of the current match, in creation order.
    std::vector<CharacterInfo> matchesCharacters;

    /// Why this record would break the game (a value outside what the configuration holds),
    /// or "": such a file is damaged.
    std::string Problem() const;

    template <class V>
    void Reflect(V& v) {
      v("firstTime", firstTime);
      v("curL", curL);
      v("isNewMatch", isNewMatch);
      v("qualified", qualified);
      v("playedLevels", playedLevels);
      v("matchesCharacters", matchesCharacters);
    }
  };
};
