/*
 * Runs an optional action to its end, then hands the scene load to the engine.
 */
#include "foundation/SceneManager.h"

#include "platform/core/SceneManager.h"

namespace Tavi::SceneManagement {

void SceneManager::LoadScene(const std::string& name, const Action& action) {
  // Calling an empty std::function would throw.
  if (action) action();
  engine::SceneManager::LoadScene(name);
}

void SceneManager::LoadScene(int buildIndex, const Action& action) {
  if (action) action();
  engine::SceneManager::LoadScene(buildIndex);
}

}  // namespace Tavi::SceneManagement
