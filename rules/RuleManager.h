#pragma once

#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class BaseActor;

/// The controller of one level scene: works out the level's quotas from the match record,
/// counts "READY", 4, 3, 2, 1, "GO" and lets the contestants go, counts the qualifications and
/// eliminations that the contestants report, keeps the on-screen counter, and decides the moment
/// the level ends and whether the player won.
class RuleManager : public Tavi::Singleton<RuleManager> {
  HR_COMPONENT(RuleManager)

  /// A race ends when the player qualifies or the bots take every place; a survival level when
  /// the bots fill the elimination quota or the player is eliminated.
  enum class GameType { Qualified = 0, Elimination = 1 };

  /// Objects hidden when the loot chest opens.
  std::vector<engine::Ref<engine::GameObject>> toDeactives;
  GameType gameType = GameType::Qualified;
  /// Steps of the count-down, one second each (at least 0).
  int delayStartGame = 5;
  /// The result panels; the scene starts with all three inactive.
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::GameObject> finalWinPanel;
  engine::Ref<engine::GameObject> losePanel;

  /// Qualification quota of this level.
  int qualifiedAmount = 0;
  /// Elimination quota of this level.
  int eliminationAmount = 0;
  /// Qualifications counted so far (never beyond qualifiedAmount).
  int currentQualified = 0;
  /// Eliminations reported so far (may pass eliminationAmount).
  int currentElimination = 0;
  /// The player's place if the level ended now.
  int startRank = 0;
  /// The outcome, valid once isGameFinished.
  bool isPlayerWin = false;
  /// The double reward was taken.
  bool isRewarded = false;
  /// Qualified ids of the bots that qualified, in order of arrival.
  std::vector<int> qualifiedBots;
  /// Qualified ids of the bots that were eliminated, in order.
  std::vector<int> eliminatedBots;

  /// Levels won in the current match (process memory only).
  static inline int winCount = 0;
  /// Coin reward shown for the last result.
  static inline int currentReward = 0;

  template <class V>
  void Reflect(V& v) {
    v("toDeactives", toDeactives);
    v("gameType", gameType);
    v("delayStartGame", delayStartGame);
    v("winPanel", winPanel);
    v("finalWinPanel", finalWinPanel);
    v("losePanel", losePanel);
  }

  /// True from the end of the count-down on; never lowered.
  bool isGameStarted() const { return _isGameStarted; }
  /// True once the level's outcome is decided; never lowered.
  bool isGameFinished() const { return _isGameFinished; }

  /// A contestant reached the finish (called once per contestant by BaseActor::TryQualified).
  /// Counts it up to the quota; the player's report wins the level, the bot that fills the
  /// last place loses it for the player.
  void Qualified(BaseActor* ba, bool isPlayer);
  /// A contestant was eliminated (called once per contestant by BaseActor::Eliminated). The
  /// player's elimination loses the level; the bot that completes the quota wins it.
  void Elimination(BaseActor* ba, bool isPlayer);
  /// The player is out (death zone): the level is lost, unless it has already finished.
  void EndGame();
  /// Rewrites the counter label: qualifications or eliminations over their quota.
  void UpdateQualified();

  /// The qualification quota for the P-th level of a match (P counts the current one).
  static int QualificationQuota(int levelsPlayed);

  /// The result flow, run once when the outcome is decided. For now it records the call.
  void CalculateResult();
  /// Times CalculateResult has run in this level.
  int calculateResultCalls = 0;

  void Start() override;

 private:
  engine::Routine LevelStart();
  void ComputeQuotas();
  void Win();
  void Lose();
  /// Counts the reported bot's qualified id into list.
  void RecordBot(BaseActor* ba, std::vector<int>& list);
  int LevelsPlayed() const;

  bool _isGameStarted = false;
  bool _isGameFinished = false;
};
