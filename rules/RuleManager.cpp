#include "rules/RuleManager.h"

#include <algorithm>
#include <string>

#include "actors/BaseActor.h"
#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "actors/PlayerJumpInput.h"
#include "flow/GameConfig.h"
#include "flow/PlayerMatchManager.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/UiActions.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(RuleManager, "RuleManager")

namespace {

// Buttons beyond the controller's own (a second panel's) reach the result flow from scene data.
const bool kActions = [] {
  engine::UiActions::AddComponentAction<RuleManager>(
      "RuleManager.NextLevel", [](RuleManager& rules, const std::string&) { rules.NextLevel(); });
  engine::UiActions::AddComponentAction<RuleManager>(
      "RuleManager.Home", [](RuleManager& rules, const std::string&) { rules.Home(); });
  engine::UiActions::AddComponentAction<RuleManager>(
      "RuleManager.DoubleReward",
      [](RuleManager& rules, const std::string&) { rules.DoubleReward(); });
  return true;
}();

/// Qualification places by the number of levels played in the match, the current one included.
constexpr int kQuotaByLevel[] = {25, 16, 12, 8, 3};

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

int RuleManager::QualificationQuota(int levelsPlayed) {
  if (levelsPlayed >= 1 && levelsPlayed <= 5) return kQuotaByLevel[levelsPlayed - 1];
  return 1;
}

void RuleManager::Start() {
  StartRoutine(LevelStart());
}

std::string RuleManager::CountdownText(int step) const {
  if (step == delayStartGame) return "READY";
  if (step <= 0) return "GO";
  return std::to_string(step);
}

int RuleManager::LevelsPlayed() const {
  return static_cast<int>(PlayerMatchManager::Data::instance().playedLevels.size());
}

engine::Routine RuleManager::LevelStart() {
  SetText(gameTypeLabel, gameType != GameType::Qualified ? "Elimination" : "Qualified");
  RegisterButtons();
  ComputeQuotas();
  UpdateQualified();
  HideControls();

  if (countdown) countdown->gameObject()->SetActive(true);
  int d = delayStartGame;
  while (d >= 0) {
    SetText(countdown, CountdownText(d));
    Pulse(countdown, 1.2f, 0.4f);
    --d;
    co_await engine::WaitSeconds{1.0};
    if (d <= 0) ShowControls();
  }
  if (countdown) engine::Tweens::Scale(countdown->transform(), 0.0f, 0.3f);
  _isGameStarted = true;
  SendProgression(engine::ProgressionStatus::Start);
}

void RuleManager::RegisterButtons() {
  engine::Ref<RuleManager> self(this);
  auto on = [self](const engine::Ref<engine::Button>& button, void (RuleManager::*action)()) {
    if (!button) return;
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
  startRank = bots + 1;
  qualifiedAmount = std::clamp(QualificationQuota(LevelsPlayed()), 1, 32);
  eliminationAmount = std::clamp(bots + 1 - qualifiedAmount, 1, 16);
}

void RuleManager::HideControls() {
  if (auto* joystick = engine::FindObjectOfType<engine::JoystickView>()) {
    _joystick = joystick->gameObject();
  }
  if (auto* jump = engine::FindObjectOfType<PlayerJumpInput>()) _jumpButton = jump->gameObject();
  SetActive(_joystick, false);
  SetActive(_jumpButton, false);
}

void RuleManager::ShowControls() {
  SetActive(_joystick, true);
  SetActive(_jumpButton, true);
}

void RuleManager::Qualified(BaseActor* ba, bool isPlayer) {
  if (currentQualified >= qualifiedAmount) return;
  ++currentQualified;
  PulseCounter();
  UpdateQualified();
  if (_isGameFinished) return;
  if (isPlayer) {
    Win();
    return;
  }
  RecordBot(ba, qualifiedBots);
  if (currentQualified < qualifiedAmount) return;
  SendProgression(engine::ProgressionStatus::Fail);
  Lose();
}

void RuleManager::Elimination(BaseActor* ba, bool isPlayer) {
  ++currentElimination;
  if (currentElimination > eliminationAmount) return;
  PulseCounter();
  UpdateQualified();
  if (_isGameFinished) return;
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
  --startRank;
  if (currentElimination < eliminationAmount) return;
  Win();
}

void RuleManager::EndGame() {
  if (_isGameFinished) return;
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
  SendProgression(engine::ProgressionStatus::Complete);
  SetActive(winPanel, true);
  _isGameFinished = true;
  isPlayerWin = true;
  CalculateResult();
}

void RuleManager::Lose() {
  _isGameFinished = true;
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
  list.push_back(bot->qualifiedId);
}

void RuleManager::SendProgression(engine::ProgressionStatus status) {
  engine::AnalyticsClient::Get().ProgressionEvent(status,
                                                  "level_" + std::to_string(LevelsPlayed()));
}

void RuleManager::PulseCounter() {
  Pulse(qualified, 0.3f, 0.25f);
}

void RuleManager::CalculateResult() {
  ++calculateResultCalls;
  engine::Log::Infof("RuleManager: level over, the player {}", isPlayerWin ? "won" : "lost");
}

void RuleManager::NextLevel() {
  ++nextLevelCalls;
}

void RuleManager::Home() {
  ++homeCalls;
}

void RuleManager::DoubleReward() {
  ++doubleRewardCalls;
}
