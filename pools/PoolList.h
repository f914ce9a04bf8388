#pragma once

#include <string_view>

namespace Tavi {

/// The catalogue pool's kinds; an entry's key is the enumerator's name.
enum class PoolList : int {
  FloatingEgg = 0,
  DragonBullet = 1,
  DragonImpact = 2,
  DameDisplayer = 3,
  DameNumber = 4
};

/// "FloatingEgg" for PoolList::FloatingEgg; empty for a value that names no kind.
std::string_view PoolListName(PoolList kind);

}  // namespace Tavi
