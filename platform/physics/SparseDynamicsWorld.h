#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

/// Bullet's discrete dynamics world whose per-step passes visit only what can change.
///
/// Bullet walks every collision object of the world several times a step: to save kinematic
/// states, to refresh bounding boxes, and twice to number and store simulation islands. A level
/// of thousands of static tiles pays for each of them although a static body never changes.
/// This world keeps the objects that can change (bodies, triggers) in a list of their own and
/// walks that list instead, in the world's own order where the order matters, so every step
/// gives exactly the results of the plain world.
///
/// A "fixed" object is a rigid body that is static and not kinematic when it is added; it must
/// stay so while it is in the world (colliders without a body are built that way). A fixed
/// object that is woken (`Wake`) gets its box refreshed every step from then on, as Bullet does
/// for any active object.
class SparseDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  SparseDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* configuration);
  ~SparseDynamicsWorld() override;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void addRigidBody(btRigidBody* body) override;
  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;

  /// Activates object as `activate(true)` does, keeping track of fixed objects so woken.
  void Wake(btCollisionObject* object);

  /// The objects that can change, and the woken fixed ones, in the order of the world's
  /// object array.
  const std::vector<btCollisionObject*>& watched() const { return watched_; }
  /// Collects the watched objects that take part in simulation islands (neither static nor
  /// kinematic), in the order of the world's object array; islandMembers() holds them until
  /// the next collection.
  const std::vector<btCollisionObject*>& CollectIslandMembers();
  const std::vector<btCollisionObject*>& islandMembers() const { return islandMembers_; }

  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  static bool IsFixed(const btCollisionObject* object);
  static bool IsWatched(const btCollisionObject* object);
  /// Watches a newly added object, or gives a fixed one its settled island state.
  void Adopt(btCollisionObject* object);
  void Watch(btCollisionObject* object);
  void Forget(btCollisionObject* object);
  /// Where an object of world index i stands, or would stand, in watched_.
  std::vector<btCollisionObject*>::iterator PlaceOf(int worldIndex);

  // Kept in world order without sorting: Bullet appends new objects and fills the gap a
  // removed one leaves with its last object, and watched_ follows both moves.
  std::vector<btCollisionObject*> watched_;
  std::vector<btCollisionObject*> islandMembers_;
};

}  // namespace engine
