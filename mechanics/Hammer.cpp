/*
 * Keeps the swing going through a call that schedules itself again, and passes whatever the hammer
 * touches, by collision or by trigger, to the same KnockDown.
 */
#include "mechanics/Hammer.h"

#include "foundation/Delegate.h"
#include "mechanics/Contestants.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(Hammer, "Hammer")

void Hammer::Start() {
  animator_ = gameObject()->GetComponentInChildren<engine::Animator>();
  if (!animator_) animator_ = gameObject()->GetComponentInParent<engine::Animator>();
  Hit();
}

void Hammer::Hit() {
  if (animator_) animator_->SetTrigger("Hit");
  // Scheduled even when no animator was found, so the beat runs on without a visible swing.
  Tavi::Delegate::Schedule(this, delay, [this] { Hit(); });
}

void Hammer::OnCollisionEnter(const engine::Collision& collision) {
  KnockDown(collision.collider()->gameObject());
}

void Hammer::OnTriggerEnter(engine::Collider& other) {
  KnockDown(other.gameObject());
}
