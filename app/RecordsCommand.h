#pragma once

#include <cstdio>
#include <filesystem>

namespace app {

/// hatrush records: prints every save file of dataDir, sorted by name, one a line: its file name,
/// a space and its decoded JSON, or "damaged: " and why it cannot be read. Reads only; needs the
/// current world for the save-file settings. Returns the exit status.
int PrintRecords(const std::filesystem::path& dataDir, std::FILE* out);

}  // namespace app
