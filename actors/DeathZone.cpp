/*
 * Calls EndGame when the touching collider has a Player on its object or above; with no
 * RuleManager the touch does nothing.
 */
#include "actors/DeathZone.h"

#include "actors/Player.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(DeathZone, "DeathZone")

void DeathZone::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider()->gameObject()->GetComponentInParent<Player>()) return;
  if (RuleManager* rules = RuleManager::instance.get()) rules->EndGame();
}
