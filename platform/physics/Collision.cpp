/*
 * Carries one side's view of a contact to its callbacks, holding the other side as raw pointers
 * that it does not own.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
                     const Vec3& relativeVelocity)
    : collider_(other),
      rigidbody_(otherBody),
      contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

GameObject* Collision::gameObject() const {
  if (rigidbody_) return rigidbody_->gameObject();
  return collider_ ? collider_->gameObject() : nullptr;
}

// A default-constructed Collision has neither collider nor body, so this returns null instead of
// dereferencing.
Transform* Collision::transform() const {
  GameObject* o = gameObject();
  return o ? o->transform() : nullptr;
}

}  // namespace engine
