/*
 * One endless routine waits, copies the prefab and schedules that copy's destruction, so about
 * lifetime / interval copies live at once: 3 with the defaults.
 */
#include "app/demo/DemoSpawner.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

HR_REGISTER_COMPONENT(DemoSpawner, "DemoSpawner")

void DemoSpawner::Start() {
  if (prefab) StartRoutine(SpawnLoop());
}

engine::Routine DemoSpawner::SpawnLoop() {
  for (;;) {
    co_await engine::WaitSeconds{interval};
    // Tested again after each wait, as the prefab may have gone meanwhile.
    if (!prefab) co_return;
    engine::Transform* at = spawnPoint ? spawnPoint.get() : transform();
    engine::GameObject* copy = engine::Instantiate(*prefab, at->position(), at->rotation());
    ++spawned;
    engine::Destroy(copy, lifetime);
  }
}

}  // namespace app
