#include "actors/Character.h"

#include "actors/Enemy.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "shop/ItemEquipt.h"
#include "shop/ShopDataBase.h"

HR_REGISTER_COMPONENT(Character, "Character")

void Character::Start() {
  Enemy* bot = gameObject()->GetComponentInParent<Enemy>();
  if (!bot) return;
  LoadHat(bot->info.hatId);
}

void Character::LoadHat(int id) {
  if (!hatContainer) return;
  engine::GameObject* mount = hatContainer->gameObject();
  for (ItemEquipt* hat : mount->GetComponentsInChildren<ItemEquipt>(true)) {
    if (hat->gameObject() != mount) engine::Destroy(hat->gameObject());
  }
  if (id == -1) return;
  ItemEquipt* worn = ShopDataBase::GetItemEquip(id);
  engine::Instantiate(*worn->gameObject(), hatContainer.get());
}
