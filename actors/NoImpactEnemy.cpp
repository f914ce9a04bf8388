/*
 * When a bot's collider enters the trigger, collisions between it and this object's own collider
 * are switched off.
 */
#include "actors/NoImpactEnemy.h"

#include "actors/Enemy.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

HR_REGISTER_COMPONENT(NoImpactEnemy, "NoImpactEnemy")

void NoImpactEnemy::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->GetComponentInParent<Enemy>()) return;
  if (engine::Collider* own = GetComponent<engine::Collider>()) {
    // The exemption covers this one pair of colliders.
    engine::Physics::IgnoreCollision(own, &other);
  }
}
