#pragma once

#include <string>
#include <vector>

#include "flow/MatchPairRender.h"
#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class BaseActor;
class ILootChest;

/// The controller of one level scene: works out the level's quotas from the match record,
/// counts "READY", 4, 3, 2, 1, "GO" and lets the contestants go, counts the qualifications and
/// eliminations that the contestants report, keeps the on-screen counter, and decides the moment
/// the level ends and whether the player won. Then it runs the result: writes the bots that go
/// on and the next level into the match record (or ends the match), stages the podium of a final
/// victory, pays and shows the coins, offers to double them for a rewarded video, and takes the
/// player on to match making or home.
class RuleManager : public Tavi::Singleton<RuleManager> {
  HR_COMPONENT(RuleManager)

  /// A race ends when the player qualifies or the bots take every place; a survival level when
  /// the bots fill the elimination quota or the player is eliminated.
  enum class GameType { Qualified = 0, Elimination = 1 };

  /// Objects hidden when the loot chest opens.
  std::vector<engine::Ref<engine::GameObject>> toDeactives;
  /// Figures of the podium (first, second, third) and of the losing player.
  engine::Ref<MatchPairRender> top1;
  engine::Ref<MatchPairRender> top2;
  engine::Ref<MatchPairRender> top3;
  engine::Ref<MatchPairRender> player;
  /// Names under the figures of the podium and of the losing player.
  engine::Ref<engine::Label> playerName;
  engine::Ref<engine::Label> top1Name;
  engine::Ref<engine::Label> top2Name;
  engine::Ref<engine::Label> top3Name;
  GameType gameType = GameType::Qualified;
  /// Steps of the count-down, one second each (at least 0).
  int delayStartGame = 5;
  /// Shows "READY", the numbers and "GO".
  engine::Ref<engine::Label> countdown;
  /// The counter: current count / quota.
  engine::Ref<engine::Label> qualified;
  /// Shows "Qualified" or "Elimination".
  engine::Ref<engine::Label> gameTypeLabel;
  /// Rank and coin texts of the result panels.
  std::vector<engine::Ref<engine::Label>> ranks;
  std::vector<engine::Ref<engine::Label>> rewards;
  /// Double-reward buttons (rewarded video).
  std::vector<engine::Ref<engine::Button>> rewardButtons;
  /// Next level, home, and home after the final victory.
  engine::Ref<engine::Button> next;
  engine::Ref<engine::Button> home;
  engine::Ref<engine::Button> nextChampion;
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
  /// The place the result shows: the order of arrival for a player over the finish, else
  /// startRank.
  int PlayerPlace() const;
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
    v("top1", top1);
    v("top2", top2);
    v("top3", top3);
    v("player", player);
    v("playerName", playerName);
    v("top1Name", top1Name);
    v("top2Name", top2Name);
    v("top3Name", top3Name);
    v("gameType", gameType);
    v("delayStartGame", delayStartGame);
    v("countdown", countdown);
    v("qualified", qualified);
    v("gameTypeLabel", gameTypeLabel);
    v("ranks", ranks);
    v("rewards", rewards);
    v("rewardButtons", rewardButtons);
    v("next", next);
    v("home", home);
    v("nextChampion", nextChampion);
    v("winPanel", winPanel);
    v("finalWinPanel", finalWinPanel);
    v("losePanel", losePanel);
  }

  /// True from the end of the count-down on; never lowered.
  bool isGameStarted() const { return isGameStarted_; }
  /// True once the level's outcome is decided; never lowered.
  bool isGameFinished() const { return isGameFinished_; }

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

  /// The qualified id that stands for the player on the podium.
  static constexpr int kPlayerId = -1;

  /// Run once when the outcome is decided: after a win, the bots that go on and the next level
  /// go into the match record (or, on the last level, the podium); after a loss the player's
  /// figure shows and the match ends. Pays the coins either way.
  void CalculateResult();
  /// Credits the result's coins (raises GameData::onCurrencyChanged) and writes the rank and
  /// coin texts: 50 coins after a won level, 10 for a first level lost, shown as 50 for each
  /// level won in this match (10 with none); the rank is the player's place.
  void CalculateResultText();
  /// The last level of the match is won: three figures on the podium (the bots that finished
  /// before the player, the player, random bots of the level), the second credit, the final
  /// panel, the match over; the loot chest when the player is first.
  void FinalVictory();
  /// Shows one podium figure: qualified id (kPlayerId for the player) in its model, colours and
  /// hat, its name under it, in the pose of its place (0 "Win1", 1 "isDancing", 2 "Win2").
  void LoadResult(MatchPairRender* figure, const engine::Ref<engine::Label>& nameLabel, int id,
                  int animation);
  /// Shows the losing player's figure, in its hat, with "Lose", and its name.
  void LoadResultPlayer();
  /// A double-reward button: asks for a rewarded video; watched to the end, it pays the shown
  /// reward once more and counts the coin texts up to twice it.
  void DoubleReward();
  /// Counts the coin texts from one value to another over one second of game time.
  engine::Routine IUpdateReward(int from, int to);
  /// Shows the reward buttons unless the reward was doubled or no rewarded video is ready.
  void UpdateButtonState();
  /// The "next" buttons: on to match making (the next level, or a new match after a loss).
  void NextLevel();
  /// The "home" and champion buttons (and Escape on a result): back to the home screen.
  void Home();
  /// Forgets the current match: no levels won, and a match record with no match in it.
  static void ResetGame();
  /// Opens the loot chest of a first place: hides the level's controls and the final panel.
  void ShowGachaLoot();
  /// Closes the loot chest and shows the final panel.
  void CloseLoot();

  void Start() override;
  /// Escape on a result panel goes home.
  void Update() override;

 private:
  engine::Routine LevelStart();
  /// "READY" for the first step, the step's number, "GO" for the last.
  std::string CountdownText(int step) const;
  void RegisterButtons();
  void ComputeQuotas();
  void HideControls();
  void ShowControls();
  void Win();
  void Lose();
  /// Counts the reported bot's qualified id into list.
  void RecordBot(BaseActor* ba, std::vector<int>& list);
  int LevelsPlayed() const;
  /// The won level was not the last: the bots that go on and the next level into the match
  /// record. False when it was the last (the final victory has been staged instead).
  bool CarryOverWin();
  /// The equipped item, clamped to the catalogue's equippable items.
  static int WornHat();
  /// One of the result panels is on the screen.
  bool ResultShown() const;
  /// The loot chest below this object (active or not); null in a level without one.
  ILootChest* LootChest() const;
  /// Leaves the level for scene: once only, however many buttons are pressed.
  bool Leave();
  /// Sends a progression event for the current level ("level_" + levels played).
  void SendProgression(engine::ProgressionStatus status);
  /// The counter's pulse: shrinks it and lets it grow back.
  void PulseCounter();

  bool isGameStarted_ = false;
  bool isGameFinished_ = false;
  engine::Ref<engine::GameObject> joystick_;
  engine::Ref<engine::GameObject> jumpButton_;
  bool leaving_ = false;
  /// The player's order of arrival over the finish (1 first); 0 until then.
  int playerArrival_ = 0;
};
