#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Drops obstacles on the course once a contestant has come near: every spawnFreq seconds a
/// random template of toSpawns appears at a random one of spawnPositions. The first contestant
/// to enter its trigger volume starts it for the rest of the level; objects tagged "Respawn"
/// (spent obstacles) that reach the volume are removed.
class ObstacleSpawner : public engine::Component {
  HR_COMPONENT(ObstacleSpawner)

  /// Seconds between drops (game time).
  float spawnFreq = 2.0f;
  /// Set once a contestant has entered the trigger volume.
  bool isSpawning = false;
  /// Objects to drop.
  std::vector<engine::Ref<engine::GameObject>> toSpawns;
  /// Places to drop them.
  std::vector<engine::Ref<engine::Transform>> spawnPositions;
  /// Seconds since the last drop.
  float t = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("spawnFreq", spawnFreq);
    v("toSpawns", toSpawns);
    v("spawnPositions", spawnPositions);
  }

  /// Drops a random template at a random place, in the template's rotation: a copy from the
  /// level's pool when it has one.
  void SpawnObstacle();

  /// Reports an empty list of templates or places (a level-building error).
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
