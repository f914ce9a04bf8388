#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
long gFailAfter = -1;

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

void SetAtomicWriteFailureAfter(long bytes) { gFailAfter = bytes; }

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  std::string tmpl = dir.string();
  tmpl.append("/.").append(path.filename().string()).append(".XXXXXX");
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file in " + dir.string());
  size_t limit = bytes.size();
  const bool injectFailure = gFailAfter >= 0 && static_cast<size_t>(gFailAfter) < bytes.size();
  if (injectFailure) limit = static_cast<size_t>(gFailAfter);
  size_t written = 0;
  while (written < limit) {
    const ssize_t n = ::write(fd, bytes.data() + written, limit - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (injectFailure) errno = ENOSPC;
  if (written != bytes.size() || ::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    errno = saved;
    return Fail(error, "cannot write " + path.string());
  }
  if (::close(fd) != 0) {
    ::unlink(tmpl.c_str());
    return Fail(error, "cannot write " + path.string());
  }
  ::chmod(tmpl.c_str(), 0644);
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(tmpl.c_str());
    errno = saved;
    return Fail(error, "cannot replace " + path.string());
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

}  // namespace engine
