#include "actors/MovingPlatformScript.h"

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(MovingPlatformScript, "MovingPlatformScript")

engine::Transform* MovingPlatformScript::Rider(const engine::Collision& collision) {
  if (engine::Rigidbody* body = collision.rigidbody()) return body->transform();
  return collision.collider()->transform();
}

void MovingPlatformScript::OnCollisionEnter(const engine::Collision& collision) {
  Rider(collision)->SetParent(transform(), true);
}

void MovingPlatformScript::OnCollisionExit(const engine::Collision& collision) {
  // A rider that has stepped onto another platform meanwhile stays with that one.
  engine::Transform* rider = Rider(collision);
  if (rider->parent() == transform()) rider->SetParent(nullptr, true);
}
