#pragma once

// The physics world's bookkeeping: which Bullet objects stand for which components. Only the
// sources of platform/physics include this; game code never sees Bullet types.

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct BodyRecord;

/// Broadphase groups; the masks in PhysicsWorld.cpp say which groups meet. Every pair of solids
/// with a body on one side meets; triggers meet everything that moves and, when attached to a
/// body, static solids too.
enum PhysicsGroup : int {
  kGroupStaticSolid = 1 << 0,
  kGroupDynamicSolid = 1 << 1,
  kGroupKinematicSolid = 1 << 2,
  kGroupStaticTrigger = 1 << 3,
  kGroupBodyTrigger = 1 << 4,
};

/// What a Bullet object's user index says its user pointer is.
enum PhysicsOwner : int { kOwnerCollider = 1, kOwnerBody = 2 };

/// One registered collider.
struct ColliderRecord {
  Collider* collider = nullptr;  // null once removed
  Transform* transform = nullptr;
  uint32_t id = 0;
  size_t slot = 0;             // index in the world's collider list
  BodyRecord* body = nullptr;  // the body it moves with; null for a static collider
  bool trigger = false;        // as built
  bool built = false;
  bool dirty = true;  // shape or role must be rebuilt
  // Shared by the colliders of one hull (a floor of identical tiles) until one of them is
  // rescaled, which gives it its own copy.
  std::shared_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;        // static solids and triggers have their own
  btTransform offset = btTransform::getIdentity();  // shape pose in the collider's object frame
  btTransform inBody = btTransform::getIdentity();  // shape pose in the body's object frame
  float volume = 1.0f;
  Vec3 scale{1.0f};
  uint64_t version = 0;  // transform version last synchronised
  // The shape as built, for rescaling it without building it again.
  Vec3 builtScale{1.0f};
  btVector3 builtOrigin{0, 0, 0};
  float builtVolume = 1.0f;
  std::unique_ptr<btConvexPolyhedron> builtPolyhedron;  // faces as built, kept once rescaled
};

/// One registered rigid body.
struct BodyRecord {
  Rigidbody* rigidbody = nullptr;  // null once removed
  Transform* transform = nullptr;
  size_t slot = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // shape of a body without solid colliders
  std::vector<ColliderRecord*> solids;            // in the order of the compound's children
  std::vector<ColliderRecord*> triggers;
  btTransform com = btTransform::getIdentity();  // body frame in the object's frame
  btVector3 inertia{1, 1, 1};
  bool inWorld = false;
  bool shapeDirty = true;
  bool configDirty = true;
  bool kinematic = false;  // as built
  bool hasSolids = false;
  bool movedThisStep = false;  // MovePosition or MoveRotation applied in this step
  float dampingStep = 0.0f;    // step time the damping was computed for
  uint64_t version = 0;
  Vec3 preStepVelocity{0.0f};
  int depth = 0;  // hierarchy depth, for writing parents before children
};

}  // namespace engine
