#pragma once

#include <vector>

#include "foundation/ManagerSingleton.h"
#include "platform/core/Ref.h"
#include "pools/PoolEvent.h"

namespace Tavi {

/// Lives for the run: the first one made fills the catalogue pool, keeps its copies under its
/// transform while they are hidden, and can recall every shown copy at once.
class PoolManager : public ManagerSingleton<PoolManager> {
  HR_COMPONENT(PoolManager)
  /// The catalogue copies now shown, in the order they were shown.
  std::vector<engine::Ref<PoolEvent>> runningPools;

  template <class V>
  void Reflect(V&) {}

  void Awake() override;
  /// Hides every shown copy, the last shown first, under the manager's transform.
  void StopAll();
  bool IsRunning(const PoolEvent* copy) const;
  void RemoveRunning(const PoolEvent* copy);
};

}  // namespace Tavi
