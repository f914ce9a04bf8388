#include "actors/MovingPlatformScript.h"

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(MovingPlatformScript, "MovingPlatformScript")

engine::Transform* MovingPlatformScript::Rider(const engine::Collision& collision) {
  // A collider without a body is static scenery the platform brushes against (the floor it
  // rests on): it never rides.
  engine::Rigidbody* body = collision.rigidbody();
  return body ? body->transform() : nullptr;
}

void MovingPlatformScript::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Transform* rider = Rider(collision)) rider->SetParent(transform(), true);
}

void MovingPlatformScript::OnCollisionExit(const engine::Collision& collision) {
  // A rider that has stepped onto another platform meanwhile stays with that one.
  engine::Transform* rider = Rider(collision);
  if (rider && rider->parent() == transform()) rider->SetParent(nullptr, true);
}
