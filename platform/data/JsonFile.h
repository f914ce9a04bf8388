#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Reads and parses a JSON file of the assets. file is the name used in messages (relative to
/// the assets directory). A missing or unparsable file is a ContentError.
nlohmann::json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file);

/// The path of fullPath relative to the assets directory, with '/' separators, for messages.
std::string AssetName(const std::filesystem::path& assetsDir, const std::filesystem::path& full);

}  // namespace engine
