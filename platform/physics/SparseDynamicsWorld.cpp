#include "platform/physics/SparseDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Whether an object is watched is kept in its third user index, which Bullet leaves at -1.
constexpr int kUnwatched = -1;
constexpr int kWatched = 1;

/// Numbers and stores the simulation islands from the watched objects alone. Fixed objects
/// keep what the plain passes would write into them every step: no island (-1), companion -2,
/// a hit fraction of 1; they are given those once, when they are added.
class SparseIslandManager final : public btSimulationIslandManager {
 public:
  explicit SparseIslandManager(SparseDynamicsWorld* world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    for (btCollisionObject* o : world_->watched()) {
      o->setCompanionId(-1);
      o->setHitFraction(btScalar(1.0));
    }
    const std::vector<btCollisionObject*>& members = world_->CollectIslandMembers();
    for (size_t i = 0; i < members.size(); ++i)
      members[i]->setIslandTag(static_cast<int>(i));
    initUnionFind(static_cast<int>(members.size()));
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld* /*colWorld*/) override {
    for (btCollisionObject* o : world_->watched()) {
      if (!o->isStaticOrKinematicObject()) continue;
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
    // The members were numbered in world order, as Bullet numbers them; the finds go in that
    // order too, so that the union-find's compressed paths come out the same. Nothing is
    // added or removed between the two passes of a step, so the members are those collected.
    const std::vector<btCollisionObject*>& members = world_->islandMembers();
    for (size_t i = 0; i < members.size(); ++i) {
      const int index = static_cast<int>(i);
      members[i]->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = members[i]->getWorldArrayIndex();
      members[i]->setCompanionId(-1);
    }
  }

 private:
  SparseDynamicsWorld* world_;
};

}  // namespace

SparseDynamicsWorld::SparseDynamicsWorld(btDispatcher* dispatcher,
                                         btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver,
                                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // The base world made its own island manager, in Bullet's aligned memory; it frees ours the
  // same way when it goes.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  void* memory = btAlignedAlloc(sizeof(SparseIslandManager), 16);
  m_islandManager = new (memory) SparseIslandManager(this);
  m_ownsIslandManager = true;
}

SparseDynamicsWorld::~SparseDynamicsWorld() = default;

bool SparseDynamicsWorld::IsFixed(const btCollisionObject* object) {
  return btRigidBody::upcast(object) && object->isStaticObject() && !object->isKinematicObject();
}

bool SparseDynamicsWorld::IsWatched(const btCollisionObject* object) {
  return object->getUserIndex3() == kWatched;
}

std::vector<btCollisionObject*>::iterator SparseDynamicsWorld::PlaceOf(int worldIndex) {
  return std::lower_bound(
      watched_.begin(), watched_.end(), worldIndex,
      [](const btCollisionObject* o, int index) { return o->getWorldArrayIndex() < index; });
}

void SparseDynamicsWorld::Watch(btCollisionObject* object) {
  if (IsWatched(object)) return;
  object->setUserIndex3(kWatched);
  watched_.insert(PlaceOf(object->getWorldArrayIndex()), object);
}

void SparseDynamicsWorld::Forget(btCollisionObject* object) {
  // Bullet is about to move its last object into this one's place.
  const int index = object->getWorldArrayIndex();
  const btCollisionObjectArray& all = getCollisionObjectArray();
  if (index < 0 || index >= all.size()) {
    object->setUserIndex3(kUnwatched);
    return;
  }
  btCollisionObject* last = all[all.size() - 1];
  const bool lastMoves = last != object && IsWatched(last);
  if (lastMoves) watched_.pop_back();  // the last object is the last watched one
  if (IsWatched(object)) {
    auto place = PlaceOf(index);
    if (lastMoves) {
      *place = last;  // it takes the index, and so the place, of the one going
    } else {
      watched_.erase(place);
    }
  } else if (lastMoves) {
    watched_.insert(PlaceOf(index), last);
  }
  object->setUserIndex3(kUnwatched);
}

void SparseDynamicsWorld::Adopt(btCollisionObject* object) {
  if (!object->getBroadphaseHandle()) return;  // Bullet left it out (a body without a shape)
  if (!IsFixed(object)) {
    Watch(object);
    return;
  }
  // What the island passes would leave in it after every step.
  object->setIslandTag(-1);
  object->setCompanionId(-2);
  object->setHitFraction(btScalar(1.0));
}

void SparseDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  Adopt(object);
}

void SparseDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Adopt(body);
}

void SparseDynamicsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  Adopt(body);
}

void SparseDynamicsWorld::removeRigidBody(btRigidBody* body) {
  Forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void SparseDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  // Bullet's world hands bodies on to removeRigidBody.
  if (btRigidBody* body = btRigidBody::upcast(object)) {
    removeRigidBody(body);
    return;
  }
  Forget(object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void SparseDynamicsWorld::Wake(btCollisionObject* object) {
  object->activate(true);
  if (object->getBroadphaseHandle() && object->isActive()) Watch(object);
}

const std::vector<btCollisionObject*>& SparseDynamicsWorld::CollectIslandMembers() {
  islandMembers_.clear();
  for (btCollisionObject* o : watched_) {
    if (!o->isStaticOrKinematicObject()) islandMembers_.push_back(o);
  }
  return islandMembers_;
}

void SparseDynamicsWorld::updateAabbs() {
  if (getForceUpdateAllAabbs()) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  BT_PROFILE("updateAabbs");
  // In the world's order, as Bullet does it: the broadphase's lists, and so the order in
  // which it finds pairs, depend on it.
  for (btCollisionObject* o : watched_) {
    if (o->isActive()) updateSingleAabb(o);
  }
}

void SparseDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* o : watched_) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

}  // namespace engine
