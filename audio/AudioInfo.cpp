#include "audio/AudioInfo.h"

#include <cctype>
#include <filesystem>

#include "audio/Audio.h"

namespace Tavi {

std::string AudioInfo::Title() const {
  if (key.empty()) return {};
  const std::string clean = Audio::GetKey(key);
  std::string out;
  for (size_t i = 0; i < clean.size(); ++i) {
    if (i > 0 && std::islower(static_cast<unsigned char>(clean[i - 1])) &&
        std::isupper(static_cast<unsigned char>(clean[i])))
      out += ' ';
    out += clean[i];
  }
  return out;
}

bool AudioInfo::AutoSetName(const engine::AudioClip* source) {
  if (key.empty() && source)
    key = Audio::GetKey(std::filesystem::path(source->name()).stem().string());
  return true;
}

}  // namespace Tavi
