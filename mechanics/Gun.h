#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// A gun that fires heavy balls down the course once a contestant has come near: the first
/// contestant to enter its trigger volume starts it for the rest of the level. The first shot
/// waits startDelay real seconds more; after that the shots come 0.9 to 1.2 spawnFreq apart.
/// Objects tagged "Respawn" (spent balls) that reach the volume are removed.
class Gun : public engine::Component {
  HR_COMPONENT(Gun)

  /// Nominal seconds between shots (game time).
  float spawnFreq = 1.0f;
  /// Set once a contestant has entered the trigger volume.
  bool isSpawning = false;
  /// Scale factor applied to each ball.
  float scaleMul = 1.0f;
  /// Speed factor handed to each ball.
  float speedMul = 1.0f;
  /// Extra delay before the first shot (real time).
  float startDelay = 0.0f;
  /// Muzzle: where balls appear and which way they fly.
  engine::Ref<engine::Transform> spawnPoint;
  /// Seconds since the last shot, and the interval until the next.
  float t = 0.0f;
  float spawnTime = 0.0f;
  /// The first shot has not been scheduled yet.
  bool isStartDelay = true;

  template <class V>
  void Reflect(V& v) {
    v("spawnFreq", spawnFreq);
    v("scaleMul", scaleMul);
    v("speedMul", speedMul);
    v("startDelay", startDelay);
    v("spawnPoint", spawnPoint);
  }

  /// The ball templates the game configuration lists.
  const std::vector<engine::Ref<engine::GameObject>>& bullets() const;

  /// Due to shoot: the first time schedules the shot startDelay real seconds later, every later
  /// time shoots at once.
  void SpawnObstacle();
  /// Fires a random ball from the muzzle now and draws the next interval.
  void Shoot();

  /// Draws the first interval.
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void DrawInterval();
};
