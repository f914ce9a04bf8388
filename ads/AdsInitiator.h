#pragma once

// Usage: the base of the ad networks' start-up components (AdUnitNetworkInitiator,
// PlacementNetworkInitiator). One of each lives for the run and survives scene loads; a copy a
// later scene brings along goes, without starting anything. Init runs before the first frame.

#include "ads/Ad.h"
#include "foundation/ManagerSingleton.h"

namespace Tavi {

template <class T>
class AdsInitiator : public ManagerSingleton<T>, public Ad {
 public:
  /// Init, on the one instance only.
  void Start() override {
    if (ManagerSingleton<T>::instance.get() == static_cast<T*>(this)) Init();
  }
};

}  // namespace Tavi
