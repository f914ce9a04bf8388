#include "actors/Enemy.h"

#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(Enemy, "Enemy")

void Enemy::LoadInfo(int id, const CharacterInfo& characterInfo) {
  qualifiedId = id;
  info = characterInfo;
}
