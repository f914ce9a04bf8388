/*
 * Turns an entry's key into a title and derives a missing key from the template.
 */
#include "pools/PoolInfo.h"

#include "foundation/CatalogueKey.h"

namespace Tavi {

std::string PoolInfo::Title() const {
  return CatalogueTitle(key);
}

bool PoolInfo::AutoSetName(const engine::GameObject*) {
  if (key.empty() && source) key = CatalogueKey(source->name());
  return true;
}

}  // namespace Tavi
