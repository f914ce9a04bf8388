#pragma once

// Usage: the placement network's wrapper, a stub: nothing is ever available through it.
// The ad policy (AdAssignment) asks the placement SDK itself whether a placement is ready.
//
//   Tavi::PlacementNetwork::isRewardVideoAvaiable();   // false
//   Tavi::PlacementNetwork::ShowVideo();               // logs "VIDEO is not avaiable!", false

#include "foundation/ScriptableSingleton.h"

namespace Tavi {

class PlacementNetwork : public ScriptableSingleton<PlacementNetwork> {
 public:
  static constexpr const char* videoPlacementId = "video";
  static constexpr const char* rewardPlacementId = "rewardedVideo";

  static bool isVideoAvaiable() { return false; }
  static bool isRewardVideoAvaiable() { return false; }
  /// Logs "VIDEO is not avaiable!" and gives false.
  static bool ShowVideo();
  static bool ShowRewardVideo() { return false; }
};

}  // namespace Tavi
