#pragma once

// Usage: put one in the boot scene (it is in assets/prefabs/AdsStartup.json). Before its first
// frame it initialises the analytics client and the placement network's SDK with gameID and
// testMode; unless noBanner is set, it then shows the banner placement as soon as it is ready
// (checking every half second of real time, on the PlacementNetworkInitiator).

#include <string>

#include "foundation/ManagerSingleton.h"
#include "platform/core/Routine.h"

namespace Tavi {

class PlacementBannerStarter : public ManagerSingleton<PlacementBannerStarter> {
  HR_COMPONENT(PlacementBannerStarter)

  std::string bannerPlacement = "banner";
  bool testMode = false;
  std::string gameIDAndroid;
  std::string gameIDiOS;
  bool noBanner = true;

  template <class V>
  void Reflect(V& v) {
    v("bannerPlacement", bannerPlacement);
    v("testMode", testMode);
    v("gameIDAndroid", gameIDAndroid);
    v("gameIDiOS", gameIDiOS);
    v("noBanner", noBanner);
  }

  /// Real seconds between two looks at the banner placement.
  static constexpr float kBannerCheckInterval = 0.5f;

  const std::string& gameID() const { return gameIDAndroid; }

  void Start() override;

 private:
  static engine::Routine ShowBannerWhenReady(std::string placement);
};

}  // namespace Tavi
