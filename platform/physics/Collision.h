#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, as the receiving side sees it.
struct ContactPoint {
  /// World position of the contact (metres), halfway between the two surfaces.
  Vec3 point{0.0f};
  /// Unit normal pointing from the other collider towards this one.
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// Distance between the surfaces (negative when they overlap), metres.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter and OnCollisionExit tell one side of a contact about the other side.
/// Valid for the duration of the call only.
class Collision {
 public:
  Collision() = default;
  Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
            const Vec3& relativeVelocity);

  /// The other collider.
  Collider* collider() const { return collider_; }
  /// The other side's rigid body; null for a static collider.
  Rigidbody* rigidbody() const { return rigidbody_; }
  /// The other side's object: that of its rigid body if it has one, else the collider's own.
  GameObject* gameObject() const;
  /// The transform of gameObject().
  Transform* transform() const;
  /// Contact points at the moment the contact began (none on exit).
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const {
    return contacts_.at(static_cast<size_t>(index));
  }
  /// Velocity of the other side relative to this one just before the step (metres per second).
  const Vec3& relativeVelocity() const { return relativeVelocity_; }

 private:
  Collider* collider_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
  std::vector<ContactPoint> contacts_;
  Vec3 relativeVelocity_{0.0f};
};

}  // namespace engine
