/*
 * Supplies fallback placements and checks settings for values the simulator cannot work with.
 * Problem stops at the first fault, delays before placements, and names it by its JSON path, such
 * as "/placements/1/fill".
 */
#include "platform/services/PlacementSdkSettings.h"

#include <set>

namespace engine {

PlacementSdkSettings PlacementSdkSettings::Defaults() {
  PlacementSdkSettings s;
  // The values are name, fill, length, skippable and banner; fail keeps its default of 0.
  s.placements = {{"video", 1.0f, 5.0f, true, false},
                  {"rewardedVideo", 1.0f, 15.0f, false, false},
                  {"banner", 1.0f, 0.0f, false, true}};
  return s;
}

std::pair<std::string, std::string> PlacementSdkSettings::Problem() const {
  if (initDelay < 0.0f) return {"/initDelay", "expected 0 or more seconds"};
  if (loadDelay < 0.0f) return {"/loadDelay", "expected 0 or more seconds"};
  // Zero is refused here, unlike above: a placement that finds no ad would try again every frame.
  if (retryDelay <= 0.0f) return {"/retryDelay", "expected more than 0 seconds"};
  std::set<std::string> names;
  for (size_t i = 0; i < placements.size(); ++i) {
    const PlacementSettings& p = placements[i];
    const std::string at = "/placements/" + std::to_string(i);
    if (p.name.empty()) return {at + "/name", "expected a placement name"};
    // Placements are looked up by name and the first match wins, so a second entry could not be
    // reached.
    if (!names.insert(p.name).second) return {at + "/name", "'" + p.name + "' is listed twice"};
    if (p.fill < 0.0f || p.fill > 1.0f)
      return {at + "/fill", "expected a fill from 0 (never) to 1 (always)"};
    if (!p.banner && p.length <= 0.0f) return {at + "/length", "expected more than 0 seconds"};
    if (p.fail < 0.0f || p.fail > 1.0f)
      return {at + "/fail", "expected a chance from 0 (never) to 1 (always)"};
  }
  return {};
}

}  // namespace engine
