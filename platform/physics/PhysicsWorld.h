#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

/// The physics engine of a World, on Bullet. Each fixed step it takes the poses of kinematic
/// bodies and static colliders from their transforms (and of any dynamic body whose transform
/// code moved), steps the simulation, writes the poses of dynamic bodies to their transforms,
/// and then calls OnCollisionEnter/Exit and OnTriggerEnter/Exit for the pairs that began or
/// ended touching in that step. Components reach it with
/// `World::Current().GetSystem<PhysicsWorld>()`; game code uses Rigidbody, the colliders and
/// the Physics queries.
///
/// Contact calls go to the enabled components of both colliders' objects, and of the body's
/// object for a collider below its body. A pair ends (and its exit calls are made after the
/// next step) when the colliders part, when the pair is ignored, or when a collider is disabled
/// or its object deactivated; a destroyed collider ends its pairs without exit calls.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;

  /// Metres per second², (0, -9.81, 0) at start.
  Vec3 gravity() const;
  void set_gravity(const Vec3& g);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void set_queriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

  /// First collider hit by the ray within maxDistance metres (direction need not be unit).
  /// Colliders the ray starts inside are not hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  /// Every collider touching the sphere, in a fixed order.
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius,
                                       QueryTriggerInteraction triggers);
  /// Makes the two colliders pass through each other (no contacts, no calls) or collide again.
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);
  bool GetIgnoreCollision(const Collider* a, const Collider* b) const;
  /// Brings the simulation up to date with the transforms and components (queries do it).
  void SyncTransforms();

  /// Pairs of colliders touching after the last step (contacts and trigger overlaps).
  int touchingPairCount() const;
  /// Colliders the synchronisations before steps and queries have looked at, and collision
  /// shapes built, since the world began: what moving and growing colliders cost.
  uint64_t collidersLookedAt() const;
  uint64_t shapesBuilt() const;

  // For the physics components; not for game code.
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void ColliderChanged(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void BodyChanged(Rigidbody* body, bool massChanged);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = true;
};

}  // namespace engine
