#include "shop/ShopManager.h"

#include <algorithm>

#include "flow/GameConfig.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(ShopManager, "ShopManager")

bool ShopManager::Data::IsUnlocked(int id) {
  const std::vector<int>& owned = instance().unlockedItems;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

std::string ShopManager::Data::Problem() const {
  const int items = static_cast<int>(GameConfig::Require().data.shopDataBase.itemsEquipt.size());
  if (equiptItem >= 0 && equiptItem < items) return "";
  return "/equiptItem: expected a catalogue index from 0 to " + std::to_string(items - 1) +
         ", found " + std::to_string(equiptItem);
}
