/*
 * Passes a hit from the glove's collider on to the contestant it touches, gated by the punching
 * flag of the PunchGloves found above it.
 */
#include "mechanics/Punch.h"

#include "actors/BaseActor.h"
#include "mechanics/Contestants.h"
#include "mechanics/PunchGloves.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(Punch, "Punch")

void Punch::Awake() {
  pg = gameObject()->GetComponentInParent<PunchGloves>();
}

void Punch::OnCollisionEnter(const engine::Collision& collision) {
  if (!pg || !pg->punching) return;
  BaseActor* contestant = ContestantOf(collision.collider()->gameObject());
  if (!contestant) return;
  // A contestant without a body gets no impulse, but DeactiveControl is still called on it.
  if (engine::Rigidbody* body = contestant->body()) {
    body->AddForce(fDirection, engine::ForceMode::Impulse);
  }
  contestant->DeactiveControl();
}
