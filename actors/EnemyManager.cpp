/*
 * Fills a level with contestants: Start runs SpawnEnemy, which gathers the player, if the scene
 * has one, and a bot for each entry of the qualified list, then moves them all to positions drawn
 * from the spawn zone. CreateBot turns one match id into a configured copy of the template. The
 * match record must be filled before Start, since both the list and the character table come from
 * it.
 */
#include "actors/EnemyManager.h"

#include <algorithm>
#include <random>

#include "actors/LevelError.h"
#include "actors/Player.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"

HR_REGISTER_COMPONENT(EnemyManager, "EnemyManager")

void EnemyManager::Start() {
  SpawnEnemy();
}

void EnemyManager::FindSpawnZone() {
  spawnZone = engine::FindObjectOfType<SpawnZone>();
}

engine::GameObject* EnemyManager::CreateBot(int qualifiedId) {
  const std::vector<CharacterInfo>& bots = PlayerMatchManager::Data::instance().matchesCharacters;
  // With 8 characters, ids 0 to 7 pass and 8 throws; a negative id must be caught before the cast
  // to size_t makes it huge.
  if (qualifiedId < 0 || qualifiedId >= static_cast<int>(bots.size())) {
    ThrowLevelError(this, "the match record's qualified id " + std::to_string(qualifiedId) +
                              " names no bot (the match has " + std::to_string(bots.size()) + ")");
  }
  const CharacterInfo& info = bots[static_cast<size_t>(qualifiedId)];
  if (!enemy) ThrowLevelError(this, "expected a bot template in 'enemy'");
  Enemy* bot = engine::Instantiate(*enemy);
  bot->LoadCharacter(info.id);
  bot->LoadInfo(qualifiedId, info);
  bot->LoadBehaviour(moveType, enemyPhysic, zDepend);
  return bot->gameObject();
}

void EnemyManager::SpawnEnemy() {
  std::vector<engine::GameObject*> contestants;
  if (Player* player = engine::FindObjectOfType<Player>()) {
    contestants.push_back(player->gameObject());
  }
  for (int id : PlayerMatchManager::Data::instance().qualified) {
    contestants.push_back(CreateBot(id));
  }
  // Returning first lets a level without contestants do without a spawn zone.
  if (contestants.empty()) return;
  if (!spawnZone) ThrowLevelError(this, "expected a start grid in 'spawnZone'");
  std::mt19937 generator = engine::Random::NewGenerator();
  for (size_t index : ShuffledOrder(contestants.size(), generator)) {
    engine::GameObject* contestant = contestants[index];
    const engine::Vec3 start = spawnZone->GetRandomPosition();
    if (auto* agent = contestant->GetComponentInChildren<engine::NavMeshAgent>()) {
      agent->Warp(start);
    } else {
      contestant->transform()->set_position(start);
    }
  }
}
