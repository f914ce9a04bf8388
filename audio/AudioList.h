#pragma once

#include <string_view>

namespace Tavi {

/// The catalogue's sounds; an entry's key is the enumerator's name.
enum class AudioList : int {
  EggCrack = 0,
  Success = 1,
  Btn = 2,
  Money = 3,
  Splat = 4,
  Counting = 5,
  Move = 6
};

enum class AudioCategory : int { SoundEffect = 0, BackgroundMusic = 1 };

/// "EggCrack" for AudioList::EggCrack; empty for a value that names no sound.
std::string_view AudioListName(AudioList key);

}  // namespace Tavi
