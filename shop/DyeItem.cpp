/*
 * Forwards a tap on one swatch to DyeManager, which stores the choice and then calls UpdateData
 * back on the swatches it holds, so the outline moves between them.
 */
#include "shop/DyeItem.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shop/DyeManager.h"

HR_REGISTER_COMPONENT(DyeItem, "DyeItem")

void DyeItem::LoadData(int dyeId, const DyeData& dye) {
  // Each call adds another listener, so this runs once per swatch.
  if (auto* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener([this] { Equip(); });
  }
  outline = GetComponent<engine::Outline>();
  data = dye;
  id = dyeId;
  ApplyData();
}

void DyeItem::ApplyData() {
  if (auto* picture = GetComponent<engine::Image>()) picture->color = data.color;
  UpdateData();
}

void DyeItem::UpdateData() {
  DyeManager* dyes = DyeManager::instance.get();
  if (outline && dyes) outline->set_enabled(id == dyes->EquipedDye());
}

void DyeItem::Equip() {
  if (DyeManager* dyes = DyeManager::instance.get()) dyes->Equip(id);
}
