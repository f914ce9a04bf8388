#pragma once

#include "platform/core/Component.h"

namespace Tavi {

/// On every copy the catalogue pool makes at start-up: a shown copy is listed as running by the
/// PoolManager, a hidden one leaves the list and goes back under the manager.
class PoolEvent : public engine::Component {
  HR_COMPONENT(PoolEvent)
  template <class V>
  void Reflect(V&) {}

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tavi
