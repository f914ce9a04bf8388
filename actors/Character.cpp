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
  LoadSkin(bot->info);
  LoadHat(bot->info.hatId);
}

engine::Animator* Character::animator() {
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>();
  return _animator.get();
}

void Character::LoadSkin(const CharacterInfo& info) {
  smr.clear();
  for (SkinnedMeshRenderer* part : gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
    smr.emplace_back(part);
  }
  for (size_t i = 0; i < smr.size(); ++i) {
    smr[i]->material()->color = info.colors.at(i);
  }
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

void Character::RandomColor() {
  for (const engine::Ref<SkinnedMeshRenderer>& part : smr) {
    if (part) part->material()->color = CharacterInfo::RandomColor();
  }
}
