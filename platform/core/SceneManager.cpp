/*
 * Passes game code's scene calls on to the current World. A build index is first translated to a
 * name through the world's scene source, so both LoadScene forms end in RequestSceneLoad.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { World::Current().RequestSceneLoad(name); }

void SceneManager::LoadScene(int buildIndex) {
  World& world = World::Current();
  const auto order = world.sceneSource() ? world.sceneSource()->BuildOrder()
                                         : std::vector<std::string>{};
  // Without a scene source the order is empty and every index is refused; with three scenes, 0 to
  // 2 pass.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
    Log::Errorf("Scene with build index {} couldn't be loaded: the build has {} scenes", buildIndex,
                order.size());
    return;
  }
  world.RequestSceneLoad(order[static_cast<size_t>(buildIndex)]);
}

Scene SceneManager::GetActiveScene() {
  World& world = World::Current();
  return Scene{world.activeSceneName(), world.activeSceneBuildIndex()};
}

int SceneManager::sceneCountInBuildSettings() {
  World& world = World::Current();
  return world.sceneSource() ? static_cast<int>(world.sceneSource()->BuildOrder().size()) : 0;
}

}  // namespace engine
