#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// One catalogue entry: a sound clip under the name of an AudioList enumerator.
struct AudioInfo {
  std::string key;
  engine::Ref<engine::AudioClip> clip;

  template <class V>
  void Reflect(V& v) {
    v("key", key);
    v("clip", clip);
  }

  /// The key as a title, words apart ("EggCrack" reads "Egg Crack"); empty without a key.
  std::string Title() const;
  /// Fills an empty key from the clip's name (its file name without folder and extension).
  bool AutoSetName(const engine::AudioClip* source);
};

}  // namespace Tavi
