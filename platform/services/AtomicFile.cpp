/*
 * Writes files by way of a temporary and a rename, and reads them whole, with or without a size
 * limit. WriteFileAtomically goes through create, write, fsync, close and rename in that order, so
 * the target's name never points to half-written data. Failures there pass through Fail, which
 * takes its text from errno, so errno must still hold the cause when it is called. The failure
 * hook is a plain global that stays in force until it is set again.
 */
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

void SetAtomicWriteFailureAfter(long bytes) {
  gFailAfter = bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  std::string tmpl = dir.string();
  // The temporary shares the target's directory because rename cannot cross file systems. For
  // "save.json" the template is ".save.json.XXXXXX", and mkstemp writes the real name over the X's
  // in place, so tmpl names the file from then on.
  tmpl.append("/.").append(path.filename().string()).append(".XXXXXX");
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file in " + dir.string());
  size_t limit = bytes.size();
  // With a hook value of 10 and 100 bytes to write, limit becomes 10 and the size check after the
  // loop fails. A hook value of 100 or more lets this write go through.
  const bool injectFailure = gFailAfter >= 0 && static_cast<size_t>(gFailAfter) < bytes.size();
  if (injectFailure) limit = static_cast<size_t>(gFailAfter);
  size_t written = 0;
  while (written < limit) {
    const ssize_t n = ::write(fd, bytes.data() + written, limit - written);
    // write may take fewer bytes than asked, so the loop goes on from written, and a call
    // interrupted by a signal is retried.
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (injectFailure) errno = ENOSPC;
  if (written != bytes.size() || ::fsync(fd) != 0) {
    // close and unlink can overwrite errno, so the cause is kept for the message.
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
  // Inserting an empty buffer sets the fail bit on s, not on in, so an empty file counts as read.
  return static_cast<bool>(in) || in.eof();
}

namespace {
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}
}  // namespace

bool ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& out,
                     std::string& problem) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    struct stat link {};
    // stat follows links and lstat does not: when only lstat succeeds, the link exists but its
    // target is missing.
    const bool dangling = errno == ENOENT && ::lstat(path.c_str(), &link) == 0;
    problem = dangling ? "a link to nothing" : std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = std::string(KindOf(st.st_mode)) + ", not a file";
    return false;
  }
  const auto tooLarge = [&] {
    problem = "larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  // Non-blocking: a FIFO swapped in after the check above must not hang the reader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = std::string("cannot read: ") + std::strerror(errno);
      ::close(fd);
      return false;
    }
    // The size is checked again while reading because the file may have grown since stat. out is
    // assigned only after the last read, so a failure leaves it untouched.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return tooLarge();
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(bytes);
  return true;
}

}  // namespace engine
