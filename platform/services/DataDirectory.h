#pragma once

#include <filesystem>

namespace engine {

/// The per-user directory where save files and the analytics log live:
/// $XDG_DATA_HOME/hatrush, else ~/.local/share/hatrush, unless set (--data-dir, tests).
class DataDirectory {
 public:
  /// The directory, created on first use.
  static std::filesystem::path Path();
  /// The directory, without creating it (for readers that must change nothing).
  static std::filesystem::path Location();
  static void Set(const std::filesystem::path& dir);
  /// Back to the per-user default.
  static void Reset();
};

}  // namespace engine
