#pragma once

#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

/// The physics queries and settings of the current world, for game code. Queries see the
/// colliders as their transforms stand at the moment of the call.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Metres per second².
  static Vec3 gravity();
  static void set_gravity(const Vec3& g);
  /// Whether queries see triggers when they do not say (true at start).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  /// True if the ray from origin along direction meets a collider within maxDistance metres;
  /// hit (if given) gets the first one. Colliders the ray starts inside are not hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = kInfinity,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(origin, direction, nullptr, maxDistance, triggers);
  }
  /// Every collider touching the sphere (centre and radius in metres), triggers included
  /// unless told otherwise, each once, in a fixed order.
  static std::vector<Collider*> OverlapSphere(
      const Vec3& centre, float radius,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Makes two colliders pass through each other without contact calls (ignore true), or meet
  /// again (ignore false). A pair touching at the time ends with exit calls after the next step.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  /// Brings the simulation up to date with transforms moved by code (queries do it anyway).
  static void SyncTransforms();
};

}  // namespace engine
