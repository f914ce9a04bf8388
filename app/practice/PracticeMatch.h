#pragma once

#include <string>

namespace app {

/// The level number of a scene named "Level_<n>"; 0 for any other name.
int LevelNumber(const std::string& scene);

/// Puts a fresh match of bots into the match record, as match making makes one: bots distinct
/// names and distinct hats from the configuration (one shuffle each, from one fresh
/// generator), random colours, character id 1; every bot qualified for the match's first
/// level, which is level. Returns false (with a message for the user) when the configuration
/// has fewer names or hats than bots.
bool FillPracticeMatch(int bots, int level, std::string& error);

}  // namespace app
