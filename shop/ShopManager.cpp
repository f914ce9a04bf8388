#include "shop/ShopManager.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(ShopManager, "ShopManager")

bool ShopManager::Data::IsUnlocked(int id) {
  const std::vector<int>& owned = instance().unlockedItems;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}
