/*
 * Routes both collisions and trigger entries to one helper, which takes control away from the
 * contestant that was touched.
 */
#include "actors/Knockout.h"

#include "actors/BaseActor.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(Knockout, "Knockout")

namespace {
void KnockDown(engine::Collider* collider) {
  // The collider may sit below the actor, so parents are searched too.
  if (BaseActor* contestant = collider->gameObject()->GetComponentInParent<BaseActor>()) {
    contestant->DeactiveControl();
  }
}
}  // namespace

void Knockout::OnCollisionEnter(const engine::Collision& collision) {
  KnockDown(collision.collider());
}

void Knockout::OnTriggerEnter(engine::Collider& other) {
  KnockDown(&other);
}
