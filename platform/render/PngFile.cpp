/*
 * Reads pictures into RGBA bytes and writes RGBA bytes as PNG, through the stb image libraries.
 * Writing encodes into memory, then sends the bytes to the file with system calls whose results
 * are checked, and removes an incomplete regular file on failure.
 */
#include "platform/render/PngFile.h"

#include <fcntl.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool ReadPngFile(const std::filesystem::path& path, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string& error) {
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds; channels receives the file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unreadable picture";
    return false;
  }
  rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<uint8_t>& rgba, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // The cast makes the product size_t, so large pictures do not overflow int. A 100 x 50 picture
  // needs 20000 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    return fail("no pixels to write");
  }
  // Encoded whole first, so that every byte's write can be checked: the library's own file
  // writer reports success on a full disk.
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
    return fail("cannot encode the picture");
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + path.string() + ": " + std::strerror(errno));
  size_t written = 0;
  while (written < png.size()) {
    const ssize_t n = ::write(fd, png.data() + written, png.size() - written);
    // A signal interrupted the call before anything was written, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // A write that returns 0 need not set errno, hence the fallback to EIO.
  const int writeErrno = written == png.size() ? 0 : (errno ? errno : EIO);
  const bool closed = ::close(fd) == 0;
  if (writeErrno == 0 && closed) return true;
  // Saved before the clean-up below, whose calls may change errno.
  const std::string why = std::strerror(writeErrno ? writeErrno : errno);
  // A cut-off picture is no picture; a device such as /dev/full is left alone.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return fail("cannot write " + path.string() + ": " + why);
}

}  // namespace engine
