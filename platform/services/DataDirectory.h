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
  /// The per-user directory for what the program can make again but keeps to save time:
  /// $XDG_CACHE_HOME/hatrush, else ~/.cache/hatrush; empty without either (nothing is kept).
  static std::filesystem::path CacheLocation();
};

}  // namespace engine
