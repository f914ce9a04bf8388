/*
 * Runs a level from the countdown to the result and the way out. LevelStart sets the quotas and
 * releases the controls; reports to Qualified and Elimination then move the counters until one of
 * them, or EndGame, settles the level through Win or Lose. CalculateResult pays the reward and
 * either writes the bots that go on into PlayerMatchManager::Data or clears the match. Much of the
 * code shares that match data, so results have to be read from it before ResetGame empties it.
 */
#include "rules/RuleManager.h"

#include <algorithm>
#include <random>
#include <string>

#include "actors/BaseActor.h"
#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "actors/PlayerJumpInput.h"
#include "ads/AdAssignment.h"
#include "ads/GameEvents.h"
#include "audio/Audio.h"
#include "flow/GameConfig.h"
#include "flow/GameData.h"
#include "flow/MatchPairRender.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/Int.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/UiActions.h"
#include "rules/ILootChest.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"

// Index of this file:
// [SECTION] The level's run
// [SECTION] The result
// [SECTION] Rewards
// [SECTION] Leaving the level
// [SECTION] The loot chest

HR_REGISTER_COMPONENT(RuleManager, "RuleManager")

namespace {

const char* const kMatchMakingScene = "FindMatch";
const char* const kHomeScene = "Home";
/// The podium's poses by place: first, second, third.
const char* const kPodiumPoses[] = {"Win1", "isDancing", "Win2"};

/// Binds an action name to an operation of the level's controller: the target's RuleManager,
/// or without a target the one of the loaded level (the result panels come from a prefab, which
/// cannot name the level's objects).
void AddRulesAction(const char* name, void (RuleManager::*operation)()) {
  // The lambda keeps name as a bare pointer, so it has to outlive the registration, as a string
  // literal does.
  engine::UiActions::Add(name, [name, operation](engine::GameObject* target, const std::string&) {
    RuleManager* rules = target ? target->GetComponent<RuleManager>() : RuleManager::instance.get();
    if (!rules) {
      engine::Log::Errorf("ui: action '{}' found no RuleManager", name);
      return;
    }
    (rules->*operation)();
  });
}

// Buttons beyond the controller's own (the lose panel's, the loot chest's) reach the result
// flow from scene data.
const bool kActions = [] {
  // Runs during static initialisation; the bool exists only to give this registration a place to
  // run.
  AddRulesAction("RuleManager.NextLevel", &RuleManager::NextLevel);
  AddRulesAction("RuleManager.Home", &RuleManager::Home);
  AddRulesAction("RuleManager.DoubleReward", &RuleManager::DoubleReward);
  AddRulesAction("RuleManager.CloseLoot", &RuleManager::CloseLoot);
  return true;
}();

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// The list in a random order: a random key per entry from a fresh generator, sorted by key.
std::vector<int> Shuffled(const std::vector<int>& list) {
  std::mt19937 generator = engine::Random::NewGenerator();
  std::vector<int> out;
  out.reserve(list.size());
  // ShuffledOrder gives positions, not entries, so each one is looked up in the list, which itself
  // stays unchanged.
  for (size_t index : ShuffledOrder(list.size(), generator))
    out.push_back(list[index]);
  return out;
}

/// Qualification places by the number of levels played in the match, the current one included.
constexpr int kQuotaByLevel[] = {25, 16, 12, 8, 3};

// With SetText below, lets a level leave a panel or label unset: callers pass the reference
// without testing it.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

/// A looping pulse of a label's scale to size over seconds and back; a pulse still running on
/// it is first finished, so that quick reports never leave the label at an in-between size.
void Pulse(const engine::Ref<engine::Label>& label, float size, float seconds) {
  if (!label) return;
  engine::Transform* t = label->transform();
  engine::Tweens::Kill(t, true);
  engine::Tweens::Scale(t, size, seconds).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace

// [SECTION] The level's run -----------------------------------------------------------------------

int RuleManager::QualificationQuota(int levelsPlayed) {
  // The third level reads index 2 and gives 12 places. A count of 0, or one above 5, falls through
  // to a single place.
  if (levelsPlayed >= 1 && levelsPlayed <= 5) return kQuotaByLevel[levelsPlayed - 1];
  return 1;
}

void RuleManager::Start() {
  StartRoutine(LevelStart());
}

std::string RuleManager::CountdownText(int step) const {
  // Tested first, so the opening step reads READY whatever its number: a delayStartGame of 3 gives
  // READY, 2, 1, GO.
  if (step == delayStartGame) return "READY";
  if (step <= 0) return "GO";
  return std::to_string(step);
}

int RuleManager::LevelsPlayed() const {
  // The count already includes the level being played when CarryOverWin chose it, because that
  // method appends the next level at the moment of the win.
  return static_cast<int>(PlayerMatchManager::Data::instance().playedLevels.size());
}

engine::Routine RuleManager::LevelStart() {
  SetText(gameTypeLabel, gameType != GameType::Qualified ? "Elimination" : "Qualified");
  RegisterButtons();
  // Has to come before UpdateQualified, whose text shows the amounts set here.
  ComputeQuotas();
  UpdateQualified();
  HideControls();

  if (countdown) countdown->gameObject()->SetActive(true);
  int d = delayStartGame;
  // With delayStartGame at 3 the loop shows four texts, one second apart. d is lowered before the
  // wait, so the controls come back just as GO appears, while isGameStarted_ turns true only a
  // second later, after the last wait.
  while (d >= 0) {
    SetText(countdown, CountdownText(d));
    Pulse(countdown, 1.2f, 0.4f);
    Tavi::Audio::Play(Tavi::AudioList::Counting);
    --d;
    co_await engine::WaitSeconds{1.0};
    if (d <= 0) ShowControls();
  }
  if (countdown) engine::Tweens::Scale(countdown->transform(), 0.0f, 0.3f);
  isGameStarted_ = true;
  SendProgression(engine::ProgressionStatus::Start);
}

void RuleManager::RegisterButtons() {
  engine::Ref<RuleManager> self(this);
  auto on = [self](const engine::Ref<engine::Button>& button, void (RuleManager::*action)()) {
    if (!button) return;
    // The listener holds a Ref instead of this, so a click that arrives after the controller has
    // gone does nothing.
    button->onClick.AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  on(next, &RuleManager::NextLevel);
  on(home, &RuleManager::Home);
  on(nextChampion, &RuleManager::Home);
  for (const engine::Ref<engine::Button>& button : rewardButtons) {
    on(button, &RuleManager::DoubleReward);
  }
}

void RuleManager::ComputeQuotas() {
  const int bots = static_cast<int>(PlayerMatchManager::Data::instance().qualified.size());
  // Everyone in the level, the player included. Elimination lowers it by one for each bot that
  // falls.
  startRank = bots + 1;
  // With 31 bots on the first level, startRank is 32, 25 qualify and 32 - 25 = 7 are eliminated.
  // The lower bounds of 1 keep a level with few or no bots from getting a quota that is zero or
  // negative.
  qualifiedAmount = std::clamp(QualificationQuota(LevelsPlayed()), 1, 32);
  eliminationAmount = std::clamp(bots + 1 - qualifiedAmount, 1, 16);
}

void RuleManager::HideControls() {
  // The objects found here are kept, so that ShowControls brings back the same ones without
  // another search.
  if (auto* joystick = engine::FindObjectOfType<engine::JoystickView>()) {
    joystick_ = joystick->gameObject();
  }
  if (auto* jump = engine::FindObjectOfType<PlayerJumpInput>()) jumpButton_ = jump->gameObject();
  SetActive(joystick_, false);
  SetActive(jumpButton_, false);
}

void RuleManager::ShowControls() {
  SetActive(joystick_, true);
  SetActive(jumpButton_, true);
}

void RuleManager::Qualified(BaseActor* ba, bool isPlayer) {
  // Once the places are gone, later arrivals change neither the counter nor the lists.
  if (currentQualified >= qualifiedAmount) return;
  ++currentQualified;
  PulseCounter();
  UpdateQualified();
  // After the result the counter on screen may still rise, but the outcome and the recorded bots
  // stay as they are.
  if (isGameFinished_) return;
  if (isPlayer) {
    // Set before Win, which leads to CalculateResultText and prints this place: a player who
    // arrives after two bots gets 3.
    playerArrival_ = currentQualified;
    Win();
    return;
  }
  RecordBot(ba, qualifiedBots);
  if (currentQualified < qualifiedAmount) return;
  // Sent before Lose, because ResetGame clears playedLevels and the report carries the number of
  // levels played.
  SendProgression(engine::ProgressionStatus::Fail);
  Lose();
}

void RuleManager::Elimination(BaseActor* ba, bool isPlayer) {
  ++currentElimination;
  // The count itself goes on past the quota; only its effects stop here.
  if (currentElimination > eliminationAmount) return;
  PulseCounter();
  UpdateQualified();
  if (isGameFinished_) return;
  if (isPlayer) {
    // Out before the quota is complete, the player leaves as through a death zone; as the
    // report that completes the quota, the player loses the level directly.
    if (currentElimination < eliminationAmount) {
      EndGame();
    } else {
      Lose();
    }
    return;
  }
  RecordBot(ba, eliminatedBots);
  // From a start of 32, five fallen bots leave 27, which is the place shown if the player is the
  // next to fall.
  --startRank;
  // The bot that completes the quota ends the level, and the player, still standing, wins it.
  if (currentElimination < eliminationAmount) return;
  Win();
}

void RuleManager::EndGame() {
  // Keeps a late call from turning a result already shown into a loss.
  if (isGameFinished_) return;
  Lose();
}

void RuleManager::UpdateQualified() {
  switch (gameType) {
    case GameType::Qualified:
      SetText(qualified, std::to_string(currentQualified) + "/" + std::to_string(qualifiedAmount));
      break;
    case GameType::Elimination:
      SetText(qualified,
              std::to_string(currentElimination) + "/" + std::to_string(eliminationAmount));
      break;
  }
}

void RuleManager::Win() {
  // Sent first, because CalculateResult may append the next level or clear the match, and either
  // would change the level number in the report.
  SendProgression(engine::ProgressionStatus::Complete);
  SetActive(winPanel, true);
  Tavi::Audio::Play(Tavi::AudioList::Success);
  isGameFinished_ = true;
  // Has to be set before CalculateResult, which chooses its branch by it.
  isPlayerWin = true;
  CalculateResult();
}

void RuleManager::Lose() {
  isGameFinished_ = true;
  isPlayerWin = false;
  SetActive(losePanel, true);
  CalculateResult();
}

void RuleManager::RecordBot(BaseActor* ba, std::vector<int>& list) {
  Enemy* bot = ba ? ba->GetComponent<Enemy>() : nullptr;
  if (!bot) {
    engine::Log::Error("RuleManager: a bot's report without its Enemy component");
    return;
  }
  // This id is the bot's index in matchesCharacters and the value held in match.qualified, so the
  // lists can be compared directly. A report without an Enemy has already been counted by the
  // caller but is not listed.
  list.push_back(bot->qualifiedId);
}

void RuleManager::SendProgression(engine::ProgressionStatus status) {
  GameEvents::SendProgression(status, LevelsPlayed());
}

void RuleManager::PulseCounter() {
  Pulse(qualified, 0.3f, 0.25f);
}

// [SECTION] The result ----------------------------------------------------------------------------

void RuleManager::CalculateResult() {
  if (isPlayerWin) {
    ++winCount;
    CalculateResultText();
    // False means that FinalVictory has run and cleared the match, so the steps for an ordinary
    // result are left out.
    if (!CarryOverWin()) return;
  } else {
    LoadResultPlayer();
    // Has to precede ResetGame, which sets winCount back to 0 and would turn the reward after
    // earlier wins into the smallest one.
    CalculateResultText();
    ResetGame();
  }
  UpdateButtonState();
  engine::Haptics::DefaultPulse();
}

bool RuleManager::CarryOverWin() {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  // One of the places is the player's, who is not in the bot lists: a quota of 25 lets 24 bots go
  // on.
  const int goOn = qualifiedAmount - 1;
  if (gameType == GameType::Elimination) {
    // With fewer than 4 to eliminate, or below with fewer than 4 places, this level decides the
    // match. The return skips the code that would add a next level to the match just cleared.
    if (eliminationAmount < 4) {
      FinalVictory();
      return false;
    }
    // The bots that fell are out; everyone else of the level goes on.
    for (int id : eliminatedBots) {
      auto found = std::find(match.qualified.begin(), match.qualified.end(), id);
      if (found != match.qualified.end()) match.qualified.erase(found);
    }
    eliminatedBots.clear();
  } else {
    if (qualifiedAmount < 4) {
      FinalVictory();
      return false;
    }
    engine::Log::Info("qualified amount: " + std::to_string(goOn));
    // The bots that finished before the player keep their places; the free places go to
    // random bots of the level.
    match.qualified = Shuffled(match.qualified);
    // If the player came tenth of 25, nine bots are already listed and fifteen more are drawn
    // here, to make 24.
    for (int id : match.qualified) {
      if (static_cast<int>(qualifiedBots.size()) >= goOn) break;
      if (!Contains(qualifiedBots, id)) qualifiedBots.push_back(id);
    }
    match.qualified = qualifiedBots;
  }
  // Needed when the cap of 16 eliminations leaves too many: 31 bots with a quota of 8 lose 16, and
  // the remaining 15 are cut to 7.
  if (static_cast<int>(match.qualified.size()) > goOn) match.qualified.resize(std::max(goOn, 0));
  match.curL = PlayerMatchManager::GetAvailableLevel();
  match.playedLevels.push_back(match.curL);
  return true;
}

void RuleManager::CalculateResultText() {
  // The label shows the total of the run, while the balance grows by this call's share only: with
  // winCount at 3 it shows 150 and credits 50. Without a win both are 10. currentReward keeps the
  // larger figure, which DoubleReward pays once more.
  const int shown = std::max(10, 50 * winCount);
  const int credited = winCount != 0 ? 50 : 10;
  currentReward = std::max(credited, shown);
  GameData& data = GameData::instance();
  data.set_currency(data.currency() + credited);
  Tavi::Audio::Play(Tavi::AudioList::Money);
  for (const engine::Ref<engine::Label>& rank : ranks)
    SetText(rank, std::to_string(PlayerPlace()));
  for (const engine::Ref<engine::Label>& reward : rewards)
    SetText(reward, std::to_string(shown));
}

void RuleManager::FinalVictory() {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  std::vector<int> podium = qualifiedBots;
  // The bots listed so far arrived before the player, so position in this list is the podium
  // place. In an elimination level no bot has been listed this way and the player comes first.
  podium.push_back(kPlayerId);
  // Free places go to random bots of the level: one bot ahead of the player gives that bot, the
  // player, then a drawn one. With too few bots the podium stays shorter than three.
  if (podium.size() <= 2) {
    match.qualified = Shuffled(match.qualified);
    for (int id : match.qualified) {
      if (podium.size() >= 3) break;
      if (!Contains(podium, id)) podium.push_back(id);
    }
  }
  const engine::Ref<MatchPairRender>* figures[] = {&top1, &top2, &top3};
  const engine::Ref<engine::Label>* names[] = {&top1Name, &top2Name, &top3Name};
  // Has to run before ResetGame, since LoadResult reads the bots' names and looks from
  // matchesCharacters.
  for (size_t place = 0; place < 3 && place < podium.size(); ++place) {
    LoadResult(figures[place]->get(), *names[place], podium[place], static_cast<int>(place));
  }
  CalculateResultText();
  // Overwrites the place that CalculateResultText has just written, so the order of the two
  // matters.
  for (const engine::Ref<engine::Label>& rank : ranks)
    SetText(rank, "1");
  SetActive(winPanel, false);
  SetActive(finalWinPanel, true);
  ResetGame();
  if (podium.front() == kPlayerId) ShowGachaLoot();
}

void RuleManager::LoadResult(MatchPairRender* figure, const engine::Ref<engine::Label>& nameLabel,
                             int id, int animation) {
  if (!figure || !figure->player) {
    engine::Log::Error("RuleManager: a podium place has no figure");
    return;
  }
  figure->gameObject()->SetActive(true);
  Player* actor = figure->player.get();
  Character* model = nullptr;
  std::string name;
  // kPlayerId stands for the player and is not looked up in matchesCharacters; any other id must
  // be a valid index there, or at() throws.
  if (id == kPlayerId) {
    const PlayerSelectManager::Data& me = PlayerSelectManager::Data::instance();
    model = actor->LoadCharacter(me.currentCharacter);
    model->LoadHat(WornHat());
    name = me.playerName;
  } else {
    const CharacterInfo& info =
        PlayerMatchManager::Data::instance().matchesCharacters.at(static_cast<size_t>(id));
    model = actor->LoadCharacter(info.id);
    model->LoadSkin(info);
    model->LoadHat(info.hatId);
    name = info.name;
  }
  SetText(nameLabel, name);
  if (engine::Animator* animator = model->animator()) {
    // The clamp keeps the index within the three poses.
    animator->SetBool(kPodiumPoses[std::clamp(animation, 0, 2)], true);
  }
}

void RuleManager::LoadResultPlayer() {
  if (!player || !player->player) return;
  player->gameObject()->SetActive(true);
  Character* model =
      player->player->LoadCharacter(PlayerSelectManager::Data::instance().currentCharacter);
  model->LoadHat(WornHat());
  engine::Transform* t = model->transform();
  // Added to the position the model already has, not put in its place.
  t->set_localPosition(t->localPosition() + model->homeSelectOffset);
  if (engine::Animator* animator = model->animator()) animator->SetBool("Lose", true);
  player->transform()->set_localScale(engine::Vec3{1.0f});
  SetText(playerName, PlayerSelectManager::Data::instance().playerName);
}

int RuleManager::PlayerPlace() const {
  // Over the finish, the player's place is the order of arrival; startRank counts only the
  // eliminations and would give a winner of a race the last place.
  return playerArrival_ > 0 ? playerArrival_ : startRank;
}

int RuleManager::WornHat() {
  // The size is made an int before 1 is subtracted, so an empty list gives -1 and not a huge
  // number. With 5 items, a saved index of 7 becomes 4.
  const int last = static_cast<int>(GameConfig::Require().data.shopDataBase.itemsEquipt.size()) - 1;
  return std::min(ShopManager::Data::instance().equiptItem, last);
}

// [SECTION] Rewards -------------------------------------------------------------------------------

void RuleManager::DoubleReward() {
  engine::Ref<RuleManager> self(this);
  AdAssignment::ForceShowAds(
      [self] {
        // The ad may end after the level has been left; then nothing is paid or updated.
        if (!self) return;
        RuleManager& rules = *self.get();
        rules.isRewarded = true;
        GameData& data = GameData::instance();
        // Pays the shown sum a second time, so the label then counts up to twice its value: from
        // 150 to 300.
        data.set_currency(data.currency() + currentReward);
        Tavi::Audio::Play(Tavi::AudioList::Money);
        rules.StartRoutine(rules.IUpdateReward(currentReward, 2 * currentReward));
        // Follows the change to isRewarded, so the reward buttons disappear and the bonus cannot
        // be claimed again from them.
        rules.UpdateButtonState();
      },
      [] {});
}

engine::Routine RuleManager::IUpdateReward(int from, int to) {
  float t = 0.0f;
  do {
    t += engine::Time::deltaTime();
    // Time past one second is cut to 1, so the last value written is exactly to, however long the
    // final frame was. Halfway from 150 to 300 the label reads 225.
    const float along = std::clamp(t, 0.0f, 1.0f);
    const int value = Tavi::Int::round(static_cast<float>(from) + (to - from) * along);
    for (const engine::Ref<engine::Label>& reward : rewards) {
      SetText(reward, std::to_string(value));
    }
    co_await engine::EndOfFrame{};
  } while (t < 1.0f);
}

void RuleManager::UpdateButtonState() {
  const bool hidden = isRewarded || !AdAssignment::IsRewardAdsAvaiable();
  for (const engine::Ref<engine::Button>& button : rewardButtons) {
    if (button) button->gameObject()->SetActive(!hidden);
  }
}

// [SECTION] Leaving the level ---------------------------------------------------------------------

bool RuleManager::Leave() {
  // The first way out wins: a second tap, or Escape after a button, would otherwise load another
  // scene and show another ad.
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void RuleManager::NextLevel() {
  if (!Leave()) return;
  engine::SceneManager::LoadScene(kMatchMakingScene);
  engine::Haptics::LightTap();
  GameEvents::Send(DesignEvent::Next);
  AdAssignment::ShowAds();
}

void RuleManager::Home() {
  if (!Leave()) return;
  AdAssignment::ShowAds();
  engine::SceneManager::LoadScene(kHomeScene);
  engine::Haptics::LightTap();
  GameEvents::Send(DesignEvent::Home);
}

void RuleManager::ResetGame() {
  // Whatever needs the win count, the played levels or the bots' details has to be read before
  // this call; both the loss and the final victory write their texts first.
  winCount = 0;
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  match.curL = 0;
  match.isNewMatch = true;
  match.playedLevels.clear();
  match.matchesCharacters.clear();
  match.qualified.clear();
}

bool RuleManager::ResultShown() const {
  for (const engine::Ref<engine::GameObject>* panel : {&winPanel, &finalWinPanel, &losePanel}) {
    if (*panel && (*panel)->activeInHierarchy()) return true;
  }
  return false;
}

void RuleManager::Update() {
  // Escape leads home only while a result panel is visible. During play it does nothing, and the
  // same holds while the loot chest is open, because ShowGachaLoot hides the final panel until
  // CloseLoot brings it back.
  if (!isGameFinished_ || !ResultShown()) return;
  if (engine::Input::GetKeyDown(engine::Key::Escape)) Home();
}

// [SECTION] The loot chest ------------------------------------------------------------------------

ILootChest* RuleManager::LootChest() const {
  return gameObject()->GetComponentInChildren<ILootChest>(true);
}

void RuleManager::ShowGachaLoot() {
  // Looked up before anything is hidden, so a level without a chest keeps its screen as it was.
  ILootChest* chest = LootChest();
  if (!chest) return;  // no chest in this level: the final panel stays
  for (const engine::Ref<engine::GameObject>& object : toDeactives)
    SetActive(object, false);
  if (auto* jump = engine::FindObjectOfType<PlayerJumpInput>())
    jump->gameObject()->SetActive(false);
  // Covers every joystick found, not just the one that HideControls remembered.
  for (auto* joystick : engine::FindObjectsOfType<engine::JoystickView>()) {
    joystick->gameObject()->SetActive(false);
  }
  SetActive(finalWinPanel, false);
  chest->Open();
}

void RuleManager::CloseLoot() {
  // The panel returns whether or not a chest is found, so the player is not left without a way
  // home.
  SetActive(finalWinPanel, true);
  if (ILootChest* chest = LootChest()) chest->Close();
}
