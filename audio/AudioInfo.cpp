/*
 * Derives an entry's title from its key, and a missing key from the clip's name, leaving a key
 * already set untouched.
 */
#include "audio/AudioInfo.h"

#include <filesystem>

#include "audio/Audio.h"
#include "foundation/CatalogueKey.h"

namespace Tavi {

std::string AudioInfo::Title() const {
  return CatalogueTitle(key);
}

bool AudioInfo::AutoSetName(const engine::AudioClip* source) {
  if (key.empty() && source)
    key = Audio::GetKey(std::filesystem::path(source->name()).stem().string());
  return true;
}

}  // namespace Tavi
