/*
 * Drives a timed dropper of random obstacles. Update runs a clock that SpawnObstacle answers once
 * the trigger callback has opened the gate, and the same callback also clears away objects tagged
 * "Respawn" through the pool helper.
 */
#include "mechanics/ObstacleSpawner.h"

#include "mechanics/Contestants.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(ObstacleSpawner, "ObstacleSpawner")

void ObstacleSpawner::Start() {
  if (toSpawns.empty() || spawnPositions.empty()) {
    engine::Log::Errorf("ObstacleSpawner '{}' needs at least one template and one place",
                        gameObject()->name());
  }
}

void ObstacleSpawner::Update() {
  t += engine::Time::deltaTime();
  // The clock also runs while isSpawning is false, so after a wait longer than spawnFreq the first
  // drop comes on the next Update once a contestant enters.
  if (t > spawnFreq && isSpawning) {
    t = 0.0f;
    SpawnObstacle();
  }
}

void ObstacleSpawner::SpawnObstacle() {
  if (spawnPositions.empty() || toSpawns.empty()) return;
  const int place = engine::Random::Range(0, static_cast<int>(spawnPositions.size()));
  const int which = engine::Random::Range(0, static_cast<int>(toSpawns.size()));
  const engine::Transform* at = spawnPositions[static_cast<size_t>(place)].get();
  const engine::GameObject* chosen = toSpawns[static_cast<size_t>(which)].get();
  // An unset entry costs this drop: t is already back at zero, so the next try is a full period
  // away.
  if (!at || !chosen) return;
  Tavi::PoolUtils::SpawnOrCopy(*chosen, at->position(), chosen->transform()->rotation());
}

void ObstacleSpawner::OnTriggerEnter(engine::Collider& other) {
  if (ContestantOf(other.gameObject())) isSpawning = true;
  if (other.gameObject()->CompareTag("Respawn"))
    Tavi::PoolUtils::DespawnOrDestroy(other.gameObject()->transform(), 0.0f);
}
