#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The deepest nesting of arrays and objects a JSON file of the game may have (content or
/// save file). Deeper text is refused before anything walks it.
constexpr int kMaxJsonDepth = 256;

/// Parses text. False with the problem (one line, printable) for malformed JSON, a number beyond
/// the range of a double, or nesting deeper than kMaxJsonDepth.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& problem);

/// Reads and parses a JSON file of the assets. file is the name used in messages (relative to
/// the assets directory). A missing or unparsable file is a ContentError.
nlohmann::json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file);

/// Whether name (e.g. "Hats/Cap") names a file inside its folder of the assets directory: not
/// empty, relative, no "." or ".." parts, no empty parts, no backslash or NUL, and no longer
/// than a file system allows (1024 bytes, 255 a part).
bool IsAssetNameInFolder(const std::string& name);

/// The path of fullPath relative to the assets directory, with '/' separators, for messages.
std::string AssetName(const std::filesystem::path& assetsDir, const std::filesystem::path& full);

}  // namespace engine
