/*
 * Resolves the save directory from a process-wide override or the environment, and the cache
 * directory from the environment alone, so Set does not move the cache. An empty variable counts
 * as unset.
 */
#include "platform/services/DataDirectory.h"

#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::optional<fs::path> gDir;

fs::path DefaultDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "hatrush";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "hatrush";
  }
  return fs::current_path() / "hatrush-data";
}
}  // namespace

fs::path DataDirectory::Path() {
  // The default is kept from here on; a later change of the environment has no effect until Reset.
  if (!gDir) gDir = DefaultDir();
  std::error_code ec;
  fs::create_directories(*gDir, ec);
  // A failure is logged but the path is still returned, so callers may get a directory that does
  // not exist.
  if (ec) Log::Errorf("cannot create the data directory {}: {}", gDir->string(), ec.message());
  return *gDir;
}

fs::path DataDirectory::Location() {
  return gDir ? *gDir : DefaultDir();
}

fs::path DataDirectory::CacheLocation() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    return fs::path(xdg) / "hatrush";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".cache" / "hatrush";
  }
  return {};
}

void DataDirectory::Set(const fs::path& dir) {
  gDir = dir;
}
void DataDirectory::Reset() {
  gDir.reset();
}

}  // namespace engine
