/*
 * Builds one swatch per dye and keeps the choice as a single stored index. Equip writes that
 * index, then UpdateDyes redraws outlines and clothing from it.
 */
#include "shop/DyeManager.h"

#include <string>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "shop/DyeItem.h"

HR_REGISTER_COMPONENT(DyeManager, "DyeManager")

void DyeManager::Start() {
  if (!dyeItem) return;
  for (int id = 0; id < static_cast<int>(dyeDatas.size()); ++id) {
    DyeItem* swatch = engine::Instantiate(*dyeItem, holder ? holder->transform() : nullptr);
    swatch->gameObject()->set_name("Dye" + std::to_string(id));
    swatch->LoadData(id, dyeDatas[static_cast<size_t>(id)]);
    dyeItems.emplace_back(swatch);
  }
  UpdateDyes();
}

void DyeManager::Equip(int id) {
  Data::instance().equipedDye = id;
  UpdateDyes();
}

int DyeManager::EquipedDye() {
  int& stored = Data::instance().equipedDye;
  // With 5 dyes, a stored 7 or -1 becomes 0.
  if (stored < 0 || stored >= static_cast<int>(dyeDatas.size())) stored = 0;
  return stored;
}

void DyeManager::UpdateDyes() {
  for (const engine::Ref<DyeItem>& swatch : dyeItems) {
    if (swatch) swatch->UpdateData();
  }
  // EquipedDye returns 0 even for an empty row, so emptiness is ruled out before indexing.
  if (!cloth || dyeDatas.empty()) return;
  cloth->color = dyeDatas[static_cast<size_t>(EquipedDye())].color;
}
