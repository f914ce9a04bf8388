#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "actors/Enemy.h"
#include "actors/EnemyMoveType.h"
#include "actors/EnemyPhysicType.h"
#include "actors/SpawnZone.h"
#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// The bot spawner of a level: before its first frame it creates one bot for every bot of the
/// match record's qualified list, gives each its identity and movement settings, and puts all
/// contestants, the player included, on the start grid in a random order.
class EnemyManager : public Tavi::Singleton<EnemyManager> {
  HR_COMPONENT(EnemyManager)

  /// Handed to every bot: it also counts way points as reached by passing them in z.
  bool zDepend = true;
  EnemyPhysicType enemyPhysic = EnemyPhysicType::NoPhysics;
  EnemyMoveType moveType = EnemyMoveType::Waypoint;
  /// The level's start grid.
  engine::Ref<SpawnZone> spawnZone;
  /// The bot template copied for each bot.
  engine::Ref<Enemy> enemy;
  /// Added to the agent speed of Waypoint bots (m/s).
  float boostSpeed = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("zDepend", zDepend);
    v("enemyPhysic", enemyPhysic);
    v("moveType", moveType);
    v("spawnZone", spawnZone);
    v("enemy", enemy);
    v("boostSpeed", boostSpeed);
  }

  void Start() override;

  /// Creates the match's bots from the record's qualified list and places every contestant on
  /// the start grid, shuffled (the player gets a random one of the first bots + 1 places).
  void SpawnEnemy();
  /// Authoring tool: spawnZone becomes the first SpawnZone of the scene.
  void FindSpawnZone();

 private:
  /// One bot of the match: copied, its model loaded, its identity and behaviour given.
  engine::GameObject* CreateBot(int qualifiedId);
};

/// The order of a shuffle: every entry gets a random key from generator (a fresh one per
/// shuffle, e.g. engine::Random::NewGenerator()) and the entries are sorted by key, equal keys
/// keeping their order. Returns the indices of the entries in their new order.
template <class Generator>
std::vector<size_t> ShuffledOrder(size_t count, Generator& generator) {
  std::vector<std::pair<uint64_t, size_t>> keyed;
  keyed.reserve(count);
  for (size_t i = 0; i < count; ++i)
    keyed.emplace_back(generator(), i);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<size_t> order;
  order.reserve(count);
  for (const auto& entry : keyed)
    order.push_back(entry.second);
  return order;
}
