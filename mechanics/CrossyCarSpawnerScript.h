#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CarScript;

/// One lane of a road: it sends a random car of carToSpawn from its own position, in its own
/// rotation, every spawnDelay seconds, and hands each car the lane's end, direction and speed.
/// The first car leaves in its first frame; each later one one frame to rearm, the countdown
/// and one more frame after the one before. Cars come from the spawn pool when the level has
/// one.
class CrossyCarSpawnerScript : public engine::Component {
  HR_COMPONENT(CrossyCarSpawnerScript)

  /// The cars to choose from.
  std::vector<engine::Ref<engine::GameObject>> carToSpawn;
  /// Seconds between cars (game time).
  float spawnDelay = 2.0f;
  /// A car is due as soon as the countdown is over.
  bool waitingToSpawn = true;
  /// Seconds left of the countdown.
  float counter = 0.0f;
  /// Marks the end of the lane; only its world x counts.
  engine::Ref<engine::Transform> destroyObject;
  /// Cars travel towards smaller world x.
  bool movingLeft = false;
  /// Car speed, units per second.
  float speed = 8.0f;

  template <class V>
  void Reflect(V& v) {
    v("carToSpawn", carToSpawn);
    v("spawnDelay", spawnDelay);
    v("counter", counter);
    v("destroyObject", destroyObject);
    v("movingLeft", movingLeft);
    v("speed", speed);
  }

  /// Sends a random car from carToSpawn now; the car, or null with an empty list.
  CarScript* SpawnCar();
  /// Whether no car of this lane, nor the next one due, comes within margin metres of world x
  /// during the coming seconds from .. to (a contestant about to cross at x looks both ways).
  bool IsClearAt(float x, float from, float to, float margin) const;
  /// The lane's cars now on the road.
  std::vector<CarScript*> Cars() const;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  /// Seconds until the next car leaves.
  float SecondsToNextCar() const;
  std::vector<engine::Ref<CarScript>> cars_;
};
