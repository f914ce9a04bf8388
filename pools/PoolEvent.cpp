#include "pools/PoolEvent.h"

#include "foundation/Delegate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "pools/PoolManager.h"

namespace Tavi {

HR_REGISTER_COMPONENT(PoolEvent, "PoolEvent")

void PoolEvent::OnEnable() {
  if (PoolManager* manager = PoolManager::instance.get()) manager->runningPools.emplace_back(this);
}

void PoolEvent::OnDisable() {
  PoolManager* manager = PoolManager::instance.get();
  if (!manager || !manager->gameObject()->activeInHierarchy() || !manager->IsRunning(this)) return;
  manager->RemoveRunning(this);
  // Moved on the next frame: a copy cannot change parents while it is being hidden.
  engine::Ref<PoolEvent> self(this);
  engine::Ref<PoolManager> home(manager);
  Delegate::Schedule(manager, 0.0f, [self, home] {
    if (self && home) self->transform()->SetParent(home->transform(), false);
  });
}

}  // namespace Tavi
