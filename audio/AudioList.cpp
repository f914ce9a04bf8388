/*
 * Maps each enumerator to the text that catalogue entries carry as their key; Audio::Find compares
 * the two exactly, so the spellings must agree.
 */
#include "audio/AudioList.h"

namespace Tavi {

std::string_view AudioListName(AudioList key) {
  switch (key) {
    case AudioList::EggCrack:
      return "EggCrack";
    case AudioList::Success:
      return "Success";
    case AudioList::Btn:
      return "Btn";
    case AudioList::Money:
      return "Money";
    case AudioList::Splat:
      return "Splat";
    case AudioList::Counting:
      return "Counting";
    case AudioList::Move:
      return "Move";
  }
  return {};
}

}  // namespace Tavi
