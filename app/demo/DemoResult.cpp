/*
 * Awake prepares the match state before play; Update waits for the rules to report a started game
 * and then decides the level once. The record store is switched to memory before the match is
 * filled, so that filling it works on those records.
 */
#include "app/demo/DemoResult.h"

#include <string>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "ads/AdAssignment.h"
#include "app/practice/PracticeMatch.h"
#include "flow/PlayerMatchManager.h"
#include "foundation/FileDelegate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PlacementSdk.h"
#include "rules/RuleManager.h"

namespace app {

HR_REGISTER_COMPONENT(DemoResult, "DemoResult")

void DemoResult::Awake() {
  // A demo plays on records of its own, like a practice run.
  Tavi::FileDelegate::instance()->memoryOnly = true;
  engine::AnalyticsClient::Get().Silence();
  std::string error;
  if (!FillPracticeMatch(bots, 0, error)) {
    engine::Log::Error("DemoResult: " + error);
    return;
  }
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  match.playedLevels.clear();
  // Fills the history with levels 0, 1 and 2 in turn: 5 levels played gives 0, 1, 2, 0, 1.
  for (int i = 0; i < levelsPlayed; ++i)
    match.playedLevels.push_back(i % 3);
  RuleManager::winCount = wins;
  if (withVideo) engine::PlacementSdk::Get().Initialize("demo-game", true);
}

void DemoResult::Update() {
  RuleManager* rules = RuleManager::instance.get();
  // The rule manager may not exist yet in early frames, so this is simply tried again next frame.
  if (done_ || !rules || !rules->isGameStarted()) return;
  if (withVideo && !AdAssignment::IsRewardAdsAvaiable()) return;
  // Set before anything is decided, so the level ends once at most.
  done_ = true;
  // Bots qualify before the player and so take their places first; with the defaults these are ids
  // 0 to 3.
  for (int id = 0; id < botsBefore && id < bots; ++id) {
    auto* bot = engine::World::Current().CreateGameObject("Demo bot " + std::to_string(id));
    auto* enemy = bot->AddComponent<Enemy>();
    enemy->qualifiedId = id;
    enemy->TryQualified();
  }
  Player* player = engine::FindObjectOfType<Player>();
  if (!player) return;
  if (outcome == 0) {
    player->TryQualified();
  } else {
    rules->EndGame();
  }
}

}  // namespace app
