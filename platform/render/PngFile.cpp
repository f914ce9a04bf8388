#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool ReadPngFile(const std::filesystem::path& path, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string& error) {
  int channels = 0;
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

bool WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    return false;
  }
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
