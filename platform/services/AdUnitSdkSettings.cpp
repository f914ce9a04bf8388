/*
 * Checks the simulator's settings against their ranges and gives the first bad one as its member
 * name and the expected range, or two empty strings when none is bad.
 */
#include "platform/services/AdUnitSdkSettings.h"

namespace engine {

std::pair<std::string, std::string> AdUnitSdkSettings::Problem() const {
  const std::pair<const char*, float> fills[] = {{"bannerFill", bannerFill},
                                                 {"interstitialFill", interstitialFill},
                                                 {"rewardVideoFill", rewardVideoFill}};
  // Both ends of the range pass: 0 and 1 are accepted, while 1.01 returns that fill's name.
  for (const auto& [name, value] : fills) {
    if (value < 0.0f || value > 1.0f) return {name, "expected a fill from 0 (never) to 1 (always)"};
  }
  if (rewardVideoFail < 0.0f || rewardVideoFail > 1.0f)
    return {"rewardVideoFail", "expected a chance from 0 (never) to 1 (always)"};
  if (loadDelay < 0.0f) return {"loadDelay", "expected 0 or more seconds"};
  if (interstitialLength <= 0.0f) return {"interstitialLength", "expected more than 0 seconds"};
  if (rewardVideoLength <= 0.0f) return {"rewardVideoLength", "expected more than 0 seconds"};
  return {};
}

}  // namespace engine
