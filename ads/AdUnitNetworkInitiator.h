#pragma once

// Usage: put one in the boot scene (it is in assets/prefabs/AdsStartup.json): before its first
// frame it initialises the AdUnitNetwork asset, which loads the ad-unit network's ads.

#include "ads/AdsInitiator.h"

namespace Tavi {

class AdUnitNetworkInitiator : public AdsInitiator<AdUnitNetworkInitiator> {
  HR_COMPONENT(AdUnitNetworkInitiator)

  template <class V>
  void Reflect(V&) {}

  /// Initialises the AdUnitNetwork asset once; without the asset, logs an error.
  void Init() override;
};

}  // namespace Tavi
