#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace app {

/// Copies a prefab at a spawn point every few seconds and lets each copy live for a while:
/// exercises prefab references, copies, routines and delayed destruction in the demo scenes.
class DemoSpawner : public engine::Component {
  HR_COMPONENT(DemoSpawner)
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::Transform> spawnPoint;
  /// Seconds between copies (game time).
  float interval = 1.0f;
  /// Seconds each copy lives (game time).
  float lifetime = 3.0f;
  /// Copies made so far.
  int spawned = 0;

  template <class V>
  void Reflect(V& v) {
    v("prefab", prefab);
    v("spawnPoint", spawnPoint);
    v("interval", interval);
    v("lifetime", lifetime);
  }
  void Start() override;

 private:
  engine::Routine SpawnLoop();
};

}  // namespace app
