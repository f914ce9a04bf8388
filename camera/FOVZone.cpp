/*
 * Trigger and solid contacts both end in Touched, so the zone works with either kind of collider
 * and ignores whatever has no Player above it.
 */
#include "camera/FOVZone.h"

#include "actors/Player.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(FOVZone, "FOVZone")

void FOVZone::OnTriggerEnter(engine::Collider& other) {
  Touched(other.gameObject());
}

void FOVZone::OnCollisionEnter(const engine::Collision& collision) {
  Touched(collision.collider()->gameObject());
}

void FOVZone::Touched(engine::GameObject* other) {
  if (!other->GetComponentInParent<Player>()) return;
  if (CameraController* camera = CameraController::instance.get()) camera->set_viewType(viewType);
  // The zone is used up even when no camera controller exists.
  engine::Destroy(gameObject());
}
