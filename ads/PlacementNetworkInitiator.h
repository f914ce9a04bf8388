#pragma once

// Usage: put one in the boot scene (it is in assets/prefabs/AdsStartup.json): before its first
// frame it initialises the PlacementNetwork asset and the analytics client. The placement
// banner's routine (PlacementBannerStarter) runs on it.

#include "ads/AdsInitiator.h"

namespace Tavi {

class PlacementNetworkInitiator : public AdsInitiator<PlacementNetworkInitiator> {
  HR_COMPONENT(PlacementNetworkInitiator)

  template <class V>
  void Reflect(V&) {}

  void Init() override;
};

}  // namespace Tavi
