#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace app {

/// hatrush author --scene NAME: loads the scene headless, runs its authoring tools (each
/// SpawnZone's GenPath, each WayPath's FindWayItems, each EnemyManager's FindSpawnZone) and
/// writes the fields they fill (positions, wayItems, spawnZone) into the scene's file, leaving
/// everything else as it was. The components must be written in the scene itself, not inside a
/// prefab. Reports what it wrote on out; returns the exit status (2 unknown scene, 3 content).
int AuthorScene(const std::string& scene, const std::filesystem::path& assets, std::FILE* out);

/// JSON text indented by 2, with arrays of plain numbers on one line, as the content scripts
/// write it.
std::string ContentJsonText(const std::string& indentedJson);

}  // namespace app
