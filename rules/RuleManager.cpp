#include "rules/RuleManager.h"

#include <algorithm>
#include <string>

#include "actors/BaseActor.h"
#include "actors/Enemy.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(RuleManager, "RuleManager")

namespace {

/// Qualification places by the number of levels played in the match, the current one included.
constexpr int kQuotaByLevel[] = {25, 16, 12, 8, 3};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

int RuleManager::QualificationQuota(int levelsPlayed) {
  if (levelsPlayed >= 1 && levelsPlayed <= 5) return kQuotaByLevel[levelsPlayed - 1];
  return 1;
}

void RuleManager::Start() {
  StartRoutine(LevelStart());
}

int RuleManager::LevelsPlayed() const {
  return static_cast<int>(PlayerMatchManager::Data::instance().playedLevels.size());
}

void RuleManager::ComputeQuotas() {
  const int bots = static_cast<int>(PlayerMatchManager::Data::instance().qualified.size());
  startRank = bots + 1;
  qualifiedAmount = std::clamp(QualificationQuota(LevelsPlayed()), 1, 32);
  eliminationAmount = std::clamp(bots + 1 - qualifiedAmount, 1, 16);
}

engine::Routine RuleManager::LevelStart() {
  ComputeQuotas();
  UpdateQualified();
  co_await engine::WaitSeconds{0};
  _isGameStarted = true;
}

void RuleManager::Qualified(BaseActor* ba, bool isPlayer) {
  if (currentQualified >= qualifiedAmount) return;
  ++currentQualified;
  UpdateQualified();
  if (_isGameFinished) return;
  if (isPlayer) {
    Win();
    return;
  }
  RecordBot(ba, qualifiedBots);
  if (currentQualified < qualifiedAmount) return;
  Lose();
}

void RuleManager::Elimination(BaseActor* ba, bool isPlayer) {
  ++currentElimination;
  if (currentElimination > eliminationAmount) return;
  UpdateQualified();
  if (_isGameFinished) return;
  if (isPlayer) {
    // The player out before the quota is complete ends the level through the death-zone path;
    // as the report that completes it, it loses the level directly.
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
  _isGameFinished = true;
  isPlayerWin = false;
  SetActive(losePanel, true);
  CalculateResult();
}

void RuleManager::UpdateQualified() {}

void RuleManager::Win() {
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

void RuleManager::CalculateResult() {
  ++calculateResultCalls;
  engine::Log::Infof("RuleManager: level over, player {}", isPlayerWin ? "won" : "lost");
}
