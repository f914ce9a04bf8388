#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actors/Player.h"
#include "flow/CharacterInfo.h"
#include "flow/MatchItem.h"
#include "flow/MatchPairRender.h"
#include "foundation/Serializable.h"
#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/Label.h"

/// The match-making screen of the "FindMatch" scene, owner of the match record. For a new match
/// it makes one bot per portrait slot (distinct names and hats, random colours) and stores them
/// in the record; for a continuing match it shows the bots still in it. Portraits pop in one
/// after another with a counter; once the player's figure and every slot are done it opens the
/// match, picks its level and loads the loading screen.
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

  /// Scene loaded when match making is done.
  std::string loadMapScene = "_LoadMap";
  /// Upper bound of the gap between two portraits popping in (real seconds).
  float delayMatchPlayer = 0.1f;
  /// Pause between the last portrait and loading loadMapScene (game seconds).
  float delayStartGame = 1.0f;
  /// Portraits counted so far: the counter's first number.
  int _qualified = 0;
  /// Portraits still to finish their step; read and written through matching.
  int _matching = 0;
  /// The display figure of the player's own character.
  engine::Ref<Player> player;
  engine::Ref<engine::Label> playerName;
  /// The counter "shown/contestants".
  engine::Ref<engine::Label> qualified;
  /// Copied once per bot slot, far from the visible scene.
  engine::Ref<MatchPairRender> matchPairRender;
  /// Copied once per bot slot into matchItemHolder.
  engine::Ref<MatchItem> matchItem;
  engine::Ref<engine::Transform> matchItemHolder;
  /// One render texture per bot slot; their number is the number of bots of a new match.
  std::vector<engine::Ref<engine::Texture>> renders;
  /// The portrait entries made at start, one per render texture.
  std::vector<engine::Ref<MatchItem>> matchItems;
  /// The counter's second number: the contestants of the coming level, the player included.
  int qualifiedAmount = 0;

  template <class V>
  void Reflect(V& v) {
    v("loadMapScene", loadMapScene);
    v("delayMatchPlayer", delayMatchPlayer);
    v("delayStartGame", delayStartGame);
    v("player", player);
    v("playerName", playerName);
    v("qualified", qualified);
    v("matchPairRender", matchPairRender);
    v("matchItem", matchItem);
    v("matchItemHolder", matchItemHolder);
    v("renders", renders);
  }

  /// The level to play next: a random level not yet played in this match, or any level once
  /// every one has been played.
  static int GetAvailableLevel();
  /// Opens the match if none is in progress: every bot made for it plays its first level,
  /// whose number is drawn here (level 0 for the very first match of this installation) and
  /// recorded as played. Nothing in a continuing match.
  void CreateNewMatchIfNotExist();

  int matching() const { return _matching; }
  /// Setting it to 0 or less starts StartGame, once per screen.
  void set_matching(int value);

  /// Appends a new bot to the match record; its qualified id is its index there.
  static void SaveCharacter(const CharacterInfo& info);
  /// Writes the counter: "_qualified/qualifiedAmount".
  void UpdateQualified();

  /// Builds the portrait list, makes or shows the match's bots and the player's figure.
  void Start() override;

  /// One figure per portrait slot, each with a distinct name and hat.
  void CreateMatch();
  /// The player's own figure in its worn hat, popping in after a second.
  void ShowSelectedCharacter();
  /// Opens the match, waits until the counter is full, then delayStartGame game seconds, and
  /// loads loadMapScene.
  engine::Routine StartGame();

  /// Times StartGame has been started on this screen (0 or 1).
  int startGameCount() const { return startGameCount_; }

 private:
  int startGameCount_ = 0;
};
