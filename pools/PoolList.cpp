/*
 * Maps each kind to the exact text that Pool looks up among the catalogue keys.
 */
#include "pools/PoolList.h"

namespace Tavi {

std::string_view PoolListName(PoolList kind) {
  switch (kind) {
    case PoolList::FloatingEgg:
      return "FloatingEgg";
    case PoolList::DragonBullet:
      return "DragonBullet";
    case PoolList::DragonImpact:
      return "DragonImpact";
    case PoolList::DameDisplayer:
      return "DameDisplayer";
    case PoolList::DameNumber:
      return "DameNumber";
  }
  // Reached only by a number cast to PoolList that matches no enumerator.
  return {};
}

}  // namespace Tavi
