#pragma once

#include <filesystem>

namespace app {

/// Checks, before the game starts at its boot scene, that every level a match can reach can be
/// loaded and announced: for every level number n below the configuration's maxLevel there is a
/// scene "Level_" + n, an entry of the loading screen's loadMapDatas with a preview picture
/// that exists, and that entry's kind (race or survival) is the gameType of the level's
/// RuleManager. The first thing missing or disagreeing is a ContentError naming the file, the
/// JSON path and what is wrong. Needs the current world (for the configuration).
void CheckGameContent(const std::filesystem::path& assetsDir);

}  // namespace app
