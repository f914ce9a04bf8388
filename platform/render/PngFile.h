#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Reads a PNG file as RGBA, 8 bits a channel, rows top to bottom. On failure returns false and
/// sets error to the reason.
bool ReadPngFile(const std::filesystem::path& path, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string& error);

/// Writes RGBA pixels (rows top to bottom) as a PNG file. False (with the reason in error, if
/// given) unless every byte was written; a cut-off file is removed.
bool WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<uint8_t>& rgba, std::string* error = nullptr);

}  // namespace engine
