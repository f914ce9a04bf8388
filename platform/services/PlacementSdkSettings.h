#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataAsset.h"

namespace engine {

/// One placement of the placement network's simulator.
struct PlacementSettings {
  std::string name;
  /// Chance that a load finds an ad: 0 never, 1 always.
  float fill = 1.0f;
  /// Real seconds a shown video plays (not for banners).
  float length = 5.0f;
  /// The viewer may close the video early (a Skipped result).
  bool skippable = true;
  /// A banner placement: shown with ShowBanner, not Show.
  bool banner = false;
  /// Chance that a shown video breaks off (after at most kFailAfter seconds) and reports
  /// Failed: 0 never, 1 always.
  float fail = 0.0f;

  /// Real seconds a failing video plays before it breaks off.
  static constexpr float kFailAfter = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("fill", fill);
    v("length", length);
    v("skippable", skippable);
    v("banner", banner);
    v("fail", fail);
  }
};

/// Settings of the placement network's simulator, assets/resources/PlacementSdkSettings.json.
/// Times are real seconds.
class PlacementSdkSettings : public DataAsset {
 public:
  /// From Initialize until the SDK is ready to load.
  float initDelay = 0.5f;
  /// From the end of initialisation, or the end of a show, until a placement has its next ad.
  float loadDelay = 1.0f;
  /// After a load that found no ad, until the next try.
  float retryDelay = 10.0f;
  std::vector<PlacementSettings> placements;

  template <class V>
  void Reflect(V& v) {
    v("initDelay", initDelay);
    v("loadDelay", loadDelay);
    v("retryDelay", retryDelay);
    v("placements", placements);
  }

  /// The settings used when there is no asset: "video" (5 s, skippable), "rewardedVideo"
  /// (15 s, not skippable) and "banner", all always filled.
  static PlacementSdkSettings Defaults();
  /// The first value out of range as (JSON path below the asset, what is expected); empty path
  /// if all are fine.
  std::pair<std::string, std::string> Problem() const;
};

}  // namespace engine
