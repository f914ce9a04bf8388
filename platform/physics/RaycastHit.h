#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray cast found first.
struct RaycastHit {
  Collider* collider = nullptr;
  /// The hit collider's rigid body; null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// World point where the ray meets the surface.
  Vec3 point{0.0f};
  /// Unit surface normal at point, facing the ray's origin.
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// Metres from the ray's origin to point.
  float distance = 0.0f;
  /// The transform of the rigid body's object if there is one, else the collider's.
  Transform* transform() const;
};

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal = 0,  ///< Physics::queriesHitTriggers() decides (true unless changed)
  Ignore = 1,
  Collide = 2,
};

}  // namespace engine
