/*
 * Starts the catalogue pool when the first manager wakes and keeps the list of running copies,
 * which PoolEvent extends as a copy is shown and shortens as it is hidden.
 */
#include "pools/PoolManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "pools/Pool.h"

namespace Tavi {

HR_REGISTER_COMPONENT(PoolManager, "PoolManager")

void PoolManager::Awake() {
  ManagerSingleton<PoolManager>::Awake();
  if (instance.get() != this) return;
  Pool::Init();
}

void PoolManager::StopAll() {
  // Goes backwards because hiding a copy makes its PoolEvent remove it from this list, which would
  // shift the entries a forward walk has yet to reach.
  for (size_t i = runningPools.size(); i-- > 0;) {
    if (i >= runningPools.size()) continue;  // hiding one may have taken others off the list
    PoolEvent* copy = runningPools[i].get();
    if (!copy) continue;
    // Moved first, since a copy cannot change parents while it is being hidden.
    copy->transform()->SetParent(transform(), true);
    copy->gameObject()->SetActive(false);
  }
  std::erase_if(runningPools, [](const engine::Ref<PoolEvent>& e) { return !e; });
}

bool PoolManager::IsRunning(const PoolEvent* copy) const {
  return std::any_of(runningPools.begin(), runningPools.end(),
                     [copy](const engine::Ref<PoolEvent>& e) { return e.get() == copy; });
}

void PoolManager::RemoveRunning(const PoolEvent* copy) {
  auto it = std::find_if(runningPools.begin(), runningPools.end(),
                         [copy](const engine::Ref<PoolEvent>& e) { return e.get() == copy; });
  if (it != runningPools.end()) runningPools.erase(it);
}

}  // namespace Tavi
