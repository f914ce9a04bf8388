#include "platform/physics/PhysicsWorld.h"

// Index of this file:
// [SECTION] The pair filter and the world's parts
// [SECTION] Registration
// [SECTION] Building colliders and bodies
// [SECTION] Synchronising with the transforms
// [SECTION] The step
// [SECTION] Contacts and their calls
// [SECTION] Queries
// [SECTION] Ignored pairs
// [SECTION] The world's public calls

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SparseDynamicsWorld.h"

namespace engine {

// [SECTION] The pair filter and the world's parts ---------------------------------------------

namespace {

/// Solid surfaces closer than this (metres) count as touching; Bullet keeps contact points a
/// little before and after the surfaces meet.
constexpr float kTouchDistance = 0.005f;
/// Triggers report actual overlap only.
constexpr float kTriggerDistance = 0.0f;
/// Rays longer than this (metres) are cut to it: "unbounded" casts stay numerically sane.
constexpr float kMaxRayLength = 1.0e5f;

/// Which groups each group meets. Kinematic bodies touch static colliders and each other too
/// (Bullet pushes nothing between them, but the contact calls are made): the bots walk on
/// kinematic bodies, and the tiles under them, the doors they bump and the zones they cross
/// must hear them.
int MaskFor(int group) {
  switch (group) {
    case kGroupStaticSolid:
      return kGroupDynamicSolid | kGroupKinematicSolid | kGroupBodyTrigger;
    case kGroupDynamicSolid:
      return kGroupStaticSolid | kGroupDynamicSolid | kGroupKinematicSolid | kGroupStaticTrigger |
             kGroupBodyTrigger;
    case kGroupKinematicSolid:
      return kGroupStaticSolid | kGroupDynamicSolid | kGroupKinematicSolid | kGroupStaticTrigger |
             kGroupBodyTrigger;
    case kGroupStaticTrigger:
      return kGroupDynamicSolid | kGroupKinematicSolid | kGroupBodyTrigger;
    case kGroupBodyTrigger:
      return kGroupStaticSolid | kGroupDynamicSolid | kGroupKinematicSolid | kGroupStaticTrigger |
             kGroupBodyTrigger;
    default:
      return 0;
  }
}

constexpr int kTriggerGroups = kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kAllGroups = kGroupStaticSolid | kGroupDynamicSolid | kGroupKinematicSolid |
                           kGroupStaticTrigger | kGroupBodyTrigger;

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

btTransform WorldPose(const Transform* t) {
  return ToBt(t->position(), t->rotation());
}

/// Damping factor per second that makes Bullet's v *= (1 - d)^dt equal v *= 1 - drag × dt.
float BulletDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

/// Scales equal but for rounding (re-parenting recomputes the local scale).
bool SameScale(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  const float tolerance = 1e-5f * std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z), 1.0f});
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

/// Bullet scales boxes and hulls along each axis; rounder shapes only evenly.
bool ScalesEveryWay(const btCollisionShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE ||
         shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE;
}

/// Writes over to (a copy of from: the same corners, faces and edges) the faces of from
/// stretched by ratio along its axes (every component positive): the corners move, each face
/// plane turns by the inverse stretch. What Bullet derives from the faces follows the stretch
/// too (an axis-wise stretch keeps a box inside the hull inside it), so nothing is searched
/// for again. In place: Bullet's arrays leak the faces' corner lists when assigned over.
void StretchPolyhedron(const btConvexPolyhedron& from, const btVector3& ratio,
                       btConvexPolyhedron& to) {
  for (int i = 0; i < from.m_vertices.size(); ++i)
    to.m_vertices[i] = from.m_vertices[i] * ratio;
  to.m_localCenter = from.m_localCenter * ratio;
  to.m_radius = BT_LARGE_FLOAT;
  for (int f = 0; f < to.m_faces.size(); ++f) {
    btFace& face = to.m_faces[f];
    const btScalar* plane = from.m_faces[f].m_plane;
    btVector3 normal = btVector3(plane[0], plane[1], plane[2]) / ratio;
    normal.normalize();
    face.m_plane[0] = normal.x();
    face.m_plane[1] = normal.y();
    face.m_plane[2] = normal.z();
    face.m_plane[3] =
        face.m_indices.size() > 0 ? -normal.dot(to.m_vertices[face.m_indices[0]]) : 0.0f;
    to.m_radius = std::min(to.m_radius, std::abs(normal.dot(to.m_localCenter) + face.m_plane[3]));
  }
  for (int e = 0; e < from.m_uniqueEdges.size(); ++e)
    to.m_uniqueEdges[e] = (from.m_uniqueEdges[e] * ratio).normalized();
  to.m_extents = from.m_extents * ratio;
  to.mC = from.mC * ratio;
  to.mE = from.mE * ratio;
}

/// What cheap tests say of a trigger pair before the general distance test.
enum class QuickOverlap { kApart, kOverlap, kUnknown };

/// The distance from p to the axis-aligned box of half extents h round the origin.
btScalar DistanceToBox(const btVector3& p, const btVector3& h) {
  btVector3 outside(std::max(std::abs(p.x()) - h.x(), btScalar(0)),
                    std::max(std::abs(p.y()) - h.y(), btScalar(0)),
                    std::max(std::abs(p.z()) - h.z(), btScalar(0)));
  return outside.length();
}

/// A box against a capsule, the pair of a way point's zone and a contestant, settled without
/// the general distance test where that is plain. Both shapes are their core (a segment, a box
/// shrunk by its margin) grown by their margins, as the distance test measures them: apart when
/// the segment's bounds grown by both margins miss the core box on some axis, overlapping when
/// an end or the middle of the segment lies within both margins of it; anything between is
/// left to the distance test.
QuickOverlap BoxAgainstCapsule(const btBoxShape& box, const btTransform& boxPose,
                               const btCapsuleShape& capsule, const btTransform& capsulePose) {
  const btTransform inBox = boxPose.inverseTimes(capsulePose);
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btVector3 a = inBox(half);
  const btVector3 b = inBox(-half);
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  const btScalar reach = box.getMargin() + capsule.getMargin();
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar low = std::min(a[axis], b[axis]) - reach;
    const btScalar high = std::max(a[axis], b[axis]) + reach;
    if (low > core[axis] || high < -core[axis]) return QuickOverlap::kApart;
  }
  for (const btVector3& p : {a, b, (a + b) * btScalar(0.5)}) {
    if (DistanceToBox(p, core) <= reach) return QuickOverlap::kOverlap;
  }
  return QuickOverlap::kUnknown;
}

/// Half the length of a box's core projected on a unit axis.
btScalar ProjectedHalf(const btVector3& half, const btMatrix3x3& basis, const btVector3& axis) {
  return half.x() * std::abs(basis.getColumn(0).dot(axis)) +
         half.y() * std::abs(basis.getColumn(1).dot(axis)) +
         half.z() * std::abs(basis.getColumn(2).dot(axis));
}

/// Two boxes (a way point's zone and a swinging beam), settled without the general distance
/// test where that is plain: apart when some separating axis of the two cores shows a gap
/// wider than both margins (and a millimetre, so that the distance test could not say
/// otherwise), overlapping when the centre of one lies within the other's core.
QuickOverlap BoxAgainstBox(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                           const btTransform& tb) {
  const btVector3 ha = a.getHalfExtentsWithoutMargin();
  const btVector3 hb = b.getHalfExtentsWithoutMargin();
  const btScalar reach = a.getMargin() + b.getMargin() + btScalar(1e-3);
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btVector3 between = tb.getOrigin() - ta.getOrigin();
  const auto separates = [&](const btVector3& axis) {
    const btScalar length2 = axis.length2();
    if (length2 < btScalar(1e-8)) return false;  // parallel edges: the face axes decide
    const btVector3 n = axis / std::sqrt(length2);
    return std::abs(between.dot(n)) > ProjectedHalf(ha, ra, n) + ProjectedHalf(hb, rb, n) + reach;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(ra.getColumn(i)) || separates(rb.getColumn(i))) return QuickOverlap::kApart;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separates(ra.getColumn(i).cross(rb.getColumn(j)))) return QuickOverlap::kApart;
    }
  }
  const auto inside = [](const btVector3& p, const btVector3& half) {
    return std::abs(p.x()) <= half.x() && std::abs(p.y()) <= half.y() &&
           std::abs(p.z()) <= half.z();
  };
  if (inside(ta.invXform(tb.getOrigin()), ha) || inside(tb.invXform(ta.getOrigin()), hb))
    return QuickOverlap::kOverlap;
  return QuickOverlap::kUnknown;
}

QuickOverlap QuickTest(const btCollisionShape* sa, const btTransform& ta,
                       const btCollisionShape* sb, const btTransform& tb) {
  if (sa->getShapeType() == BOX_SHAPE_PROXYTYPE && sb->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    return BoxAgainstBox(*static_cast<const btBoxShape*>(sa), ta,
                         *static_cast<const btBoxShape*>(sb), tb);
  }
  if (sa->getShapeType() == CAPSULE_SHAPE_PROXYTYPE && sb->getShapeType() == BOX_SHAPE_PROXYTYPE)
    return QuickTest(sb, tb, sa, ta);
  if (sa->getShapeType() != BOX_SHAPE_PROXYTYPE || sb->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
    return QuickOverlap::kUnknown;
  return BoxAgainstCapsule(*static_cast<const btBoxShape*>(sa), ta,
                           *static_cast<const btCapsuleShape*>(sb), tb);
}

/// A trigger only needs to know whether it overlaps what it meets, never where or how deep:
/// for two convex shapes one GJK run answers that, where the contact algorithm would go on to
/// measure the penetration (EPA) of every bot standing inside a way point's box, every step.
/// The pair's manifold holds one point at or below zero distance while they overlap, none
/// otherwise, which is what the trigger calls read.
class TriggerOverlapAlgorithm final : public btCollisionAlgorithm {
 public:
  TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                          const btCollisionObject* o0, const btCollisionObject* o1)
      : btCollisionAlgorithm(ci), manifold_(m_dispatcher->getNewManifold(o0, o1)) {}
  ~TriggerOverlapAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& /*info*/, btManifoldResult* /*out*/) override {
    manifold_->clearManifold();
    const auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    const QuickOverlap quick = QuickTest(sa, ta, sb, tb);
    if (quick == QuickOverlap::kApart) return;
    if (quick == QuickOverlap::kOverlap) {
      AddOverlap(ta, tb, -(sa->getMargin() + sb->getMargin()), ta.getOrigin(), tb.getOrigin(),
                 btVector3(0.0f, 1.0f, 0.0f));
      return;
    }
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess.setValue(1.0f, 0.0f, 0.0f);
    // Distance measures the shapes without their margins (a capsule's segment, a box shrunk by
    // its margin); the margins are added back here.
    btGjkEpaSolver2::sResults result;
    const btScalar margins = sa->getMargin() + sb->getMargin();
    const bool apart = btGjkEpaSolver2::Distance(sa, ta, sb, tb, guess, result);
    if (apart && result.distance > margins) return;
    const btScalar depth = apart ? result.distance - margins : -margins;
    const btVector3 onA = apart ? result.witnesses[0] : ta.getOrigin();
    const btVector3 onB = apart ? result.witnesses[1] : tb.getOrigin();
    // Bullet's normal points from the second shape to the first, as Distance gives it.
    const btVector3 normal = apart ? result.normal : btVector3(0.0f, 1.0f, 0.0f);
    AddOverlap(ta, tb, depth, onA, onB, normal);
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    manifolds.push_back(manifold_);
  }

 private:
  void AddOverlap(const btTransform& ta, const btTransform& tb, btScalar depth,
                  const btVector3& onA, const btVector3& onB, const btVector3& normal) {
    btManifoldPoint point(ta.invXform(onA), tb.invXform(onB), normal, std::min(depth, btScalar(0)));
    point.m_positionWorldOnA = onA;
    point.m_positionWorldOnB = onB;
    point.m_index0 = point.m_index1 = -1;
    manifold_->addManifoldPoint(point);
  }

  btPersistentManifold* manifold_;
};

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

/// Bullet's own near callback, but a trigger meeting a convex shape gets the overlap test.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool overlapOnly = (IsTrigger(o0) || IsTrigger(o1)) &&
                           o0->getCollisionShape()->isConvex() &&
                           o1->getCollisionShape()->isConvex();
  if (!overlapOnly ||
      (pair.m_algorithm && !dynamic_cast<TriggerOverlapAlgorithm*>(pair.m_algorithm))) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!dispatcher.needsCollision(o0, o1)) return;
  if (!pair.m_algorithm) {
    btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
    void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    pair.m_algorithm = new (memory) TriggerOverlapAlgorithm(ci, o0, o1);
  }
  const btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(),
                                    -1, -1);
  const btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(),
                                    -1, -1);
  pair.m_algorithm->processCollision(&w0, &w1, info, nullptr);
}

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace

struct PhysicsWorld::Impl final : public btOverlapFilterCallback, public TransformListener {
  Impl();
  ~Impl() override;

  // Declared in construction order: the world goes first when the Impl is destroyed.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SparseDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  float stepTime = 1.0f / 60.0f;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  // Removed components wait here until the next synchronisation takes their Bullet objects out.
  std::vector<std::unique_ptr<ColliderRecord>> deadColliders;
  std::vector<std::unique_ptr<BodyRecord>> deadBodies;
  bool bodiesChanged = false;  // colliders must look for their body again
  // The colliders need a look even if no transform moved (new, changed, or left by a body).
  bool collidersDirty = true;
  // The colliders of each transform listened to, and the transforms moved since the last look:
  // a query looks again only at the colliders that moved, not at every one of a level.
  std::unordered_map<Transform*, std::vector<ColliderRecord*>> byTransform;
  std::vector<Transform*> moved;
  std::vector<ColliderRecord*> toCheck;
  // Bullet shapes of the hulls in use, by hull: colliders of the same hull share one.
  struct HullShape {
    std::weak_ptr<const ConvexHull> hull;  // expired: an entry of a hull gone, whose address
                                           // a new hull may have taken
    std::weak_ptr<btCollisionShape> shape;
  };
  std::unordered_map<const ConvexHull*, HullShape> hullShapes;
  uint64_t lookedAt = 0;
  uint64_t shapesBuilt = 0;
  bool stepping = false;
  std::set<uint64_t> ignored;

  struct Touch {
    uint64_t key;
    ColliderRecord* a;  // the lower id
    ColliderRecord* b;
    const btPersistentManifold* manifold;
    bool aIsBody0;
    bool trigger;
  };
  struct Pair {
    uint64_t key;
    bool trigger;
    Ref<Collider> a, b;
  };
  enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // as a sees them
    Vec3 velocityA{0.0f}, velocityB{0.0f};
  };
  std::vector<Touch> touches;
  std::vector<Pair> pairs, nextPairs;
  std::vector<Event> exits, enters;
  std::vector<BodyRecord*> writeOrder;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  void WorldPoseChanged(Transform& t) override { moved.push_back(&t); }

  // Registration
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void Bury();

  // Building
  BodyRecord* FindBody(const ColliderRecord& c) const;
  void Unlink(ColliderRecord* c);
  void Link(ColliderRecord* c);
  void RebuildCollider(ColliderRecord* c, BodyRecord* body);
  bool Rescale(ColliderRecord* c, const Vec3& scale);
  std::shared_ptr<btCollisionShape> ShapeFor(const ColliderShape& shape, btTransform& offset);
  void OwnShape(ColliderRecord* c);
  void CreateOwnObject(ColliderRecord* c);
  void DestroyOwnObject(ColliderRecord* c);
  void PlaceOwnObject(ColliderRecord* c);
  void RemoveBodyFromWorld(BodyRecord* b);
  void RebuildBodyShape(BodyRecord* b);
  void ApplyConfig(BodyRecord* b);
  void UpdateDamping(BodyRecord* b);
  void Teleport(BodyRecord* b);
  void WakeTouching(const btCollisionObject* o);

  // Step
  void Sync();
  void SyncCollider(ColliderRecord* c, bool findBodies);
  void ApplyPending(BodyRecord* b, float dt);
  void Step(float dt);
  void WriteBack();
  void FollowBody(BodyRecord* b);

  // Contacts
  ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) const;
  bool IsTriggerObject(const btCollisionObject* o) const;
  void CollectTouches();
  void DiffPairs();
  Event MakeEnter(const Touch& t) const;
  Vec3 ContactVelocity(const ColliderRecord* c) const;
  void Dispatch();

  // Queries and ignored pairs
  btCollisionObject* ObjectOf(const Collider* c) const;
  bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const;
  void IdsOf(const btCollisionObject* o, std::vector<uint32_t>& out) const;
};

PhysicsWorld::Impl::Impl() {
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(this);
  dispatcher.setNearCallback(NearCallback);
  // Only what moves gets its bounding box again each step: a level of thousands of static
  // tiles would otherwise recompute every one of theirs. Code that moves a static collider
  // updates its box where it moves it (PlaceOwnObject, Rescale).
  world.setForceUpdateAllAabbs(false);
  // Kinematic bodies moved by their transforms teleport: they push by pulling overlaps apart.
  // Every overlap is undone by position alone (no velocity is added, so landings do not
  // bounce), at 0.8 of the overlap per step: a 20 cm overlap goes at about 10 m/s, firm
  // enough to keep a crate ahead of a moving wall. Bullet's defaults (0.2, and a velocity
  // kick for overlaps under 4 cm) leave walls sunk into what they push.
  world.getSolverInfo().m_erp2 = 0.8f;
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world must not outlive the objects it holds, nor see them freed while in it.
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
    btCollisionObject* o = world.getCollisionObjectArray()[i];
    if (btRigidBody* rb = btRigidBody::upcast(o)) {
      world.removeRigidBody(rb);
    } else {
      world.removeCollisionObject(o);
    }
  }
  world.getPairCache()->setOverlapFilterCallback(nullptr);
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                 btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
  if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
  return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                     static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// [SECTION] Registration -----------------------------------------------------------------------

void PhysicsWorld::Impl::AddCollider(Collider* c) {
  if (c->record_) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = c;
  r->transform = c->transform();
  r->id = c->id_;
  r->slot = colliders.size();
  c->record_ = r.get();
  byTransform[r->transform].push_back(r.get());
  // (Re-)arms it: a transform left by its colliders may still name this world, already told.
  r->transform->set_listener(this);
  colliders.push_back(std::move(r));
  collidersDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
  ColliderRecord* r = c->record_;
  if (!r) return;
  c->record_ = nullptr;
  r->collider = nullptr;
  // The transform keeps naming this world (it may be gone already, with its object): a change
  // of an unknown transform is passed over.
  if (auto it = byTransform.find(r->transform); it != byTransform.end()) {
    std::erase(it->second, r);
    if (it->second.empty()) byTransform.erase(it);
  }
  const size_t slot = r->slot;
  std::unique_ptr<ColliderRecord> owned = std::move(colliders[slot]);
  if (slot + 1 != colliders.size()) {
    colliders[slot] = std::move(colliders.back());
    colliders[slot]->slot = slot;
  }
  colliders.pop_back();
  deadColliders.push_back(std::move(owned));
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
  if (rb->record_) return;
  auto r = std::make_unique<BodyRecord>();
  r->rigidbody = rb;
  r->transform = rb->transform();
  r->slot = bodies.size();
  rb->record_ = r.get();
  bodies.push_back(std::move(r));
  bodiesChanged = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
  BodyRecord* r = rb->record_;
  if (!r) return;
  // Keep what the body was doing, should it come back.
  if (r->inWorld && !r->kinematic) {
    rb->velocity_ = FromBt(r->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(r->body->getAngularVelocity());
  }
  rb->record_ = nullptr;
  r->rigidbody = nullptr;
  const size_t slot = r->slot;
  std::unique_ptr<BodyRecord> owned = std::move(bodies[slot]);
  if (slot + 1 != bodies.size()) {
    bodies[slot] = std::move(bodies.back());
    bodies[slot]->slot = slot;
  }
  bodies.pop_back();
  deadBodies.push_back(std::move(owned));
  bodiesChanged = true;
}

void PhysicsWorld::Impl::Bury() {
  for (auto& c : deadColliders) {
    Unlink(c.get());
    DestroyOwnObject(c.get());
    c->body = nullptr;
  }
  deadColliders.clear();
  if (!deadBodies.empty()) collidersDirty = true;
  for (auto& b : deadBodies) {
    for (ColliderRecord* c : b->solids) {
      c->body = nullptr;
      c->dirty = true;
    }
    for (ColliderRecord* c : b->triggers) {
      c->body = nullptr;
      c->dirty = true;
    }
    b->solids.clear();
    b->triggers.clear();
    RemoveBodyFromWorld(b.get());
  }
  deadBodies.clear();
}

// [SECTION] Building colliders and bodies ------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::FindBody(const ColliderRecord& c) const {
  Rigidbody* rb = c.collider->attachedRigidbody();
  return rb ? rb->record_ : nullptr;
}

void PhysicsWorld::Impl::Unlink(ColliderRecord* c) {
  BodyRecord* b = c->body;
  if (!b) return;
  auto solid = std::find(b->solids.begin(), b->solids.end(), c);
  if (solid != b->solids.end()) {
    // The body's shape points at this collider's shape: take the body out before it goes.
    RemoveBodyFromWorld(b);
    b->solids.erase(solid);
    b->shapeDirty = true;
  }
  std::erase(b->triggers, c);
}

void PhysicsWorld::Impl::Link(ColliderRecord* c) {
  BodyRecord* b = c->body;
  if (!b) return;
  if (c->trigger) {
    b->triggers.push_back(c);
  } else {
    RemoveBodyFromWorld(b);
    b->solids.push_back(c);
    b->shapeDirty = true;
  }
}

void PhysicsWorld::Impl::RebuildCollider(ColliderRecord* c, BodyRecord* body) {
  Unlink(c);
  DestroyOwnObject(c);
  const ColliderShape shape = c->collider->Shape();
  c->trigger = c->collider->isTrigger();
  c->scale = c->transform->lossyScale();
  c->volume = std::max(shape.ApproximateVolume(), 1e-6f);
  c->shape = ShapeFor(shape, c->offset);
  c->builtScale = c->scale;
  c->builtOrigin = c->offset.getOrigin();
  c->builtVolume = c->volume;
  c->builtPolyhedron.reset();
  c->body = body;
  Link(c);
  if (!c->body || c->trigger) CreateOwnObject(c);
  c->built = true;
  c->dirty = false;
  c->version = c->transform->worldVersion();
}

std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::ShapeFor(const ColliderShape& shape,
                                                               btTransform& offset) {
  const ConvexHull* hull =
      shape.kind == ColliderShape::Kind::ConvexHull ? shape.hull.get() : nullptr;
  if (hull) {
    const HullShape& known = hullShapes[hull];
    auto shared = known.shape.lock();
    if (shared && known.hull.lock() == shape.hull) {
      offset.setIdentity();
      return shared;
    }
  }
  std::shared_ptr<btCollisionShape> built = CreateBulletShape(shape, offset);
  ++shapesBuilt;
  if (hull) hullShapes[hull] = HullShape{shape.hull, built};
  return built;
}

void PhysicsWorld::Impl::OwnShape(ColliderRecord* c) {
  if (c->shape.use_count() <= 1 || c->shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE) return;
  // A copy of the shared hull's points and faces: nothing is computed again.
  const auto* shared = static_cast<const btConvexHullShape*>(c->shape.get());
  auto own = std::make_shared<btConvexHullShape>(
      reinterpret_cast<const btScalar*>(shared->getUnscaledPoints()), shared->getNumPoints(),
      sizeof(btVector3));
  own->setMargin(shared->getMargin());
  if (const btConvexPolyhedron* faces = shared->getConvexPolyhedron()) {
    btConvexPolyhedron copy(*faces);
    own->setPolyhedralFeatures(copy);
  }
  c->shape = own;
  if (c->object) c->object->setCollisionShape(c->shape.get());
}

bool PhysicsWorld::Impl::Rescale(ColliderRecord* c, const Vec3& scale) {
  // A collider that grows or shrinks (a tween on a glove or a panel) keeps its Bullet shape and
  // changes its scaling: building a box's or a hull's faces again is the costly part.
  if (!ScalesEveryWay(*c->shape)) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(c->builtScale[i]) < 1e-3f || scale[i] / c->builtScale[i] < 1e-3f) return false;
  }
  const btVector3 ratio = ToBt(scale / c->builtScale);
  OwnShape(c);
  if (!c->builtPolyhedron) {
    // The faces as built, before the first rescale changes them.
    const auto* faces = static_cast<const btPolyhedralConvexShape*>(c->shape.get());
    if (const btConvexPolyhedron* built = faces->getConvexPolyhedron())
      c->builtPolyhedron = std::make_unique<btConvexPolyhedron>(*built);
  }
  c->shape->setLocalScaling(ratio);
  const auto* shape = static_cast<const btPolyhedralConvexShape*>(c->shape.get());
  if (c->builtPolyhedron && shape->getConvexPolyhedron()) {
    // The shape is this collider's own (OwnShape): its faces may be stretched in place.
    StretchPolyhedron(*c->builtPolyhedron, ratio,
                      *const_cast<btConvexPolyhedron*>(shape->getConvexPolyhedron()));
  }
  c->offset.setOrigin(c->builtOrigin * ratio);
  c->volume = std::max(c->builtVolume * ratio.x() * ratio.y() * ratio.z(), 1e-6f);
  c->scale = scale;
  if (c->object) {
    if (!c->trigger) WakeTouching(c->object.get());
    const btTransform pose = WorldPose(c->transform) * c->offset;
    c->object->setWorldTransform(pose);
    c->object->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(c->object.get());
  } else if (c->body) {
    // The body's shape (and its inertia) follow the collider's new size.
    RemoveBodyFromWorld(c->body);
    c->body->shapeDirty = true;
  }
  return true;
}

void PhysicsWorld::Impl::CreateOwnObject(ColliderRecord* c) {
  const btTransform pose = WorldPose(c->transform) * c->offset;
  if (!c->trigger) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c->shape.get());
    info.m_friction = c->collider->friction();
    info.m_restitution = c->collider->bounciness();
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(pose);
    body->setUserPointer(c);
    body->setUserIndex(kOwnerCollider);
    world.addRigidBody(body.get(), kGroupStaticSolid, MaskFor(kGroupStaticSolid));
    c->object = std::move(body);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c->shape.get());
  object->setWorldTransform(pose);
  object->setCollisionFlags(
      btCollisionObject::CF_NO_CONTACT_RESPONSE |
      (c->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
  // Always awake, so that a trigger notices a body that fell asleep inside it leave.
  object->forceActivationState(DISABLE_DEACTIVATION);
  object->setUserPointer(c);
  object->setUserIndex(kOwnerCollider);
  const int group = c->body ? kGroupBodyTrigger : kGroupStaticTrigger;
  world.addCollisionObject(object.get(), group, MaskFor(group));
  c->object = std::move(object);
}

void PhysicsWorld::Impl::DestroyOwnObject(ColliderRecord* c) {
  if (!c->object) return;
  WakeTouching(c->object.get());
  if (btRigidBody* rb = btRigidBody::upcast(c->object.get())) {
    world.removeRigidBody(rb);
  } else {
    world.removeCollisionObject(c->object.get());
  }
  c->object.reset();
}

void PhysicsWorld::Impl::PlaceOwnObject(ColliderRecord* c) {
  const btTransform pose = WorldPose(c->transform) * c->offset;
  if (SamePose(pose, c->object->getWorldTransform())) return;
  if (!c->trigger) WakeTouching(c->object.get());
  c->object->setWorldTransform(pose);
  c->object->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(c->object.get());
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* o) {
  // Bodies asleep on something that moves or goes would otherwise hang in the air.
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getBody0() == o) world.Wake(const_cast<btCollisionObject*>(m->getBody1()));
    if (m->getBody1() == o) world.Wake(const_cast<btCollisionObject*>(m->getBody0()));
  }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord* b) {
  if (!b->inWorld) return;
  WakeTouching(b->body.get());
  world.removeRigidBody(b->body.get());
  b->inWorld = false;
  b->configDirty = true;
}

void PhysicsWorld::Impl::RebuildBodyShape(BodyRecord* b) {
  Rigidbody* rb = b->rigidbody;
  if (b->body && b->inWorld && !b->kinematic) {
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  RemoveBodyFromWorld(b);
  const btTransform objectPose = WorldPose(b->transform);
  const btTransform toObject = objectPose.inverse();
  for (ColliderRecord* s : b->solids)
    s->inBody = toObject * WorldPose(s->transform) * s->offset;

  const float mass = rb->mass_;
  btCollisionShape* shape = nullptr;
  b->compound.reset();
  b->hasSolids = !b->solids.empty();
  if (b->solids.empty()) {
    if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.5f);
    shape = b->placeholder.get();
    b->com.setIdentity();
    shape->calculateLocalInertia(mass, b->inertia);
  } else if (b->solids.size() == 1) {
    // One collider: the body frame is the shape's own, so no compound is needed.
    shape = b->solids[0]->shape.get();
    b->com = b->solids[0]->inBody;
    shape->calculateLocalInertia(mass, b->inertia);
  } else {
    btCompoundShape first(false, static_cast<int>(b->solids.size()));
    std::vector<btScalar> masses;
    float volume = 0.0f;
    for (ColliderRecord* s : b->solids)
      volume += s->volume;
    for (ColliderRecord* s : b->solids) {
      first.addChildShape(s->inBody, s->shape.get());
      masses.push_back(mass * s->volume / volume);
    }
    btTransform principal;
    first.calculatePrincipalAxisTransform(masses.data(), principal, b->inertia);
    b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids.size()));
    const btTransform fromPrincipal = principal.inverse();
    for (ColliderRecord* s : b->solids)
      b->compound->addChildShape(fromPrincipal * s->inBody, s->shape.get());
    b->com = principal;
    shape = b->compound.get();
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, b->inertia);
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b);
  b->body->setUserIndex(kOwnerBody);
  const btTransform pose = objectPose * b->com;
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->kinematic = rb->isKinematic_;
  b->shapeDirty = false;
  b->configDirty = true;
  b->version = b->transform->worldVersion();
}

void PhysicsWorld::Impl::UpdateDamping(BodyRecord* b) {
  const Rigidbody* rb = b->rigidbody;
  b->body->setDamping(BulletDamping(rb->drag_, stepTime),
                      BulletDamping(rb->angularDrag_, stepTime));
  b->dampingStep = stepTime;
}

void PhysicsWorld::Impl::ApplyConfig(BodyRecord* b) {
  Rigidbody* rb = b->rigidbody;
  btRigidBody* body = b->body.get();
  if (b->inWorld && !b->kinematic) {
    rb->velocity_ = FromBt(body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(body->getAngularVelocity());
  }
  const bool wasDynamic = b->inWorld && !b->kinematic;
  RemoveBodyFromWorld(b);
  const bool kinematic = rb->isKinematic_;
  const btVector3 linearFactor(rb->freezePosition_[0] ? 0 : 1, rb->freezePosition_[1] ? 0 : 1,
                               rb->freezePosition_[2] ? 0 : 1);
  const btVector3 angularFactor(rb->freezeRotation_[0] ? 0 : 1, rb->freezeRotation_[1] ? 0 : 1,
                                rb->freezeRotation_[2] ? 0 : 1);
  body->setLinearFactor(linearFactor);
  body->setAngularFactor(angularFactor);
  int flags = body->getCollisionFlags();
  if (kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body->setCollisionFlags(flags);
  if (kinematic) {
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    if (wasDynamic) {
      rb->velocity_ = Vec3(0.0f);
      rb->angularVelocity_ = Vec3(0.0f);
    }
  } else {
    body->setMassProps(rb->mass_, b->inertia);
    body->setLinearVelocity(ToBt(rb->velocity_) * linearFactor);
    body->setAngularVelocity(ToBt(rb->angularVelocity_) * angularFactor);
  }
  body->updateInertiaTensor();
  body->setFlags(rb->useGravity_ ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet sleeps on speeds; the setting is a kinetic energy per kilogram (v² / 2).
  const float sleepSpeed = std::sqrt(2.0f * std::max(0.0f, rb->sleepThreshold_));
  body->setSleepingThresholds(sleepSpeed, sleepSpeed);
  if (!b->solids.empty()) {
    body->setFriction(b->solids[0]->collider ? b->solids[0]->collider->friction() : 0.6f);
    body->setRestitution(b->solids[0]->collider ? b->solids[0]->collider->bounciness() : 0.0f);
  }
  UpdateDamping(b);
  const int group = !b->hasSolids ? 0 : kinematic ? kGroupKinematicSolid : kGroupDynamicSolid;
  world.addRigidBody(body, group, group ? MaskFor(group) : 0);
  body->setGravity(rb->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
  if (kinematic || rb->sleepThreshold_ <= 0.0f) {
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
  }
  b->inWorld = true;
  b->kinematic = kinematic;
  b->configDirty = false;
}

void PhysicsWorld::Impl::Teleport(BodyRecord* b) {
  const btTransform pose = WorldPose(b->transform) * b->com;
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  if (!b->kinematic) b->body->activate(true);
  world.updateSingleAabb(b->body.get());
  b->version = b->transform->worldVersion();
}

// [SECTION] Synchronising with the transforms ---------------------------------------------------

void PhysicsWorld::Impl::Sync() {
  Bury();
  const bool findBodies = bodiesChanged;
  bodiesChanged = false;
  // A new, changed or orphaned collider, or a body come or gone, needs a look at every
  // collider; otherwise only those whose transforms were moved, rotated or scaled are looked
  // at, in the order of the collider list.
  const bool all = findBodies || collidersDirty;
  collidersDirty = false;
  toCheck.clear();
  for (Transform* t : moved) {
    auto it = byTransform.find(t);
    if (it == byTransform.end()) continue;
    t->ListenAgain();
    if (!all) toCheck.insert(toCheck.end(), it->second.begin(), it->second.end());
  }
  moved.clear();
  if (all) {
    for (auto& owned : colliders)
      SyncCollider(owned.get(), findBodies);
  } else {
    std::sort(toCheck.begin(), toCheck.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->slot < y->slot; });
    toCheck.erase(std::unique(toCheck.begin(), toCheck.end()), toCheck.end());
    for (ColliderRecord* c : toCheck)
      SyncCollider(c, false);
  }
  for (auto& owned : bodies) {
    BodyRecord* b = owned.get();
    if (b->shapeDirty) RebuildBodyShape(b);
    if (b->configDirty) ApplyConfig(b);
    if (b->dampingStep != stepTime) UpdateDamping(b);
    if (b->transform->worldVersion() != b->version) {
      Teleport(b);
      for (ColliderRecord* t : b->triggers) {
        if (t->object) PlaceOwnObject(t);
      }
    }
  }
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord* c, bool findBodies) {
  ++lookedAt;
  const uint64_t version = c->transform->worldVersion();
  if (!c->dirty && !findBodies && version == c->version) return;
  // Moved, re-parented or rescaled by code since the last look (or new).
  BodyRecord* body = FindBody(*c);
  if (c->dirty || body != c->body || c->trigger != c->collider->isTrigger()) {
    RebuildCollider(c, body);
    return;
  }
  const Vec3 scale = c->transform->lossyScale();
  if (!SameScale(scale, c->scale) && !Rescale(c, scale)) {
    RebuildCollider(c, body);
    return;
  }
  c->version = version;
  if (c->object) {
    PlaceOwnObject(c);
  } else if (c->body && c->transform != c->body->transform && !c->body->shapeDirty) {
    // A collider below its body moved relative to it: the body's shape changes.
    const btTransform inBody =
        WorldPose(c->body->transform).inverse() * WorldPose(c->transform) * c->offset;
    if (!SamePose(inBody, c->inBody)) {
      RemoveBodyFromWorld(c->body);
      c->body->shapeDirty = true;
    }
  }
}

// [SECTION] The step ---------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplyPending(BodyRecord* b, float dt) {
  Rigidbody* rb = b->rigidbody;
  Rigidbody::Pending& p = rb->pending_;
  if (!p.any) return;
  btRigidBody* body = b->body.get();
  if (p.hasMovePosition || p.hasMoveRotation) {
    const btTransform current = body->getWorldTransform() * b->com.inverse();
    const btVector3 position = p.hasMovePosition ? ToBt(p.movePosition) : current.getOrigin();
    const btQuaternion rotation =
        p.hasMoveRotation ? ToBt(glm::normalize(p.moveRotation)) : current.getRotation();
    const btTransform target = btTransform(rotation, position) * b->com;
    body->setWorldTransform(target);
    if (!b->kinematic) {
      body->setInterpolationWorldTransform(target);
      body->activate(true);
    }
    // A kinematic body keeps its old interpolation pose: Bullet turns the difference into the
    // velocity that pushes what is in the way.
    world.updateSingleAabb(body);
  }
  if (!b->kinematic) {
    const btVector3 linearFactor = body->getLinearFactor();
    const btVector3 angularFactor = body->getAngularFactor();
    body->applyCentralForce(ToBt(p.force + p.acceleration * rb->mass_));
    body->applyTorque(ToBt(p.torque));
    body->applyCentralImpulse(ToBt(p.impulse));
    body->applyTorqueImpulse(ToBt(p.angularImpulse));
    body->setLinearVelocity(body->getLinearVelocity() + ToBt(p.velocityChange) * linearFactor);
    body->setAngularVelocity(body->getAngularVelocity() +
                             ToBt(p.angularVelocityChange + p.angularAcceleration * dt) *
                                 angularFactor);
    body->activate(true);
  }
  b->movedThisStep = p.hasMovePosition || p.hasMoveRotation;
  p = Rigidbody::Pending{};
}

void PhysicsWorld::Impl::Step(float dt) {
  stepTime = dt;
  Sync();
  for (auto& owned : bodies) {
    BodyRecord* b = owned.get();
    ApplyPending(b, dt);
    b->preStepVelocity = FromBt(b->body->getLinearVelocity());
  }
  stepping = true;
  world.stepSimulation(dt, 0, dt);
  stepping = false;
  WriteBack();
  CollectTouches();
  DiffPairs();
}

void PhysicsWorld::Impl::FollowBody(BodyRecord* b) {
  b->version = b->transform->worldVersion();
  for (ColliderRecord* s : b->solids)
    s->version = s->transform->worldVersion();
  for (ColliderRecord* t : b->triggers) {
    if (t->object) PlaceOwnObject(t);
    t->version = t->transform->worldVersion();
  }
}

void PhysicsWorld::Impl::WriteBack() {
  writeOrder.clear();
  bool nested = false;
  for (auto& owned : bodies) {
    BodyRecord* b = owned.get();
    const bool moved = b->movedThisStep;
    b->movedThisStep = false;
    if (b->kinematic ? !moved : !b->body->isActive()) continue;
    b->depth = 0;
    for (const Transform* t = b->transform->parent(); t; t = t->parent())
      ++b->depth;
    nested = nested || b->depth > 0;
    writeOrder.push_back(b);
  }
  // Parents first, so that a body below another body keeps its own simulated pose.
  if (nested) {
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
  }
  for (BodyRecord* b : writeOrder) {
    const btTransform pose = b->body->getWorldTransform() * b->com.inverse();
    b->transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    FollowBody(b);
  }
}

// [SECTION] Contacts and their calls -------------------------------------------------------------

ColliderRecord* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() != kOwnerBody) return nullptr;
  const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (b->solids.size() > 1 && childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) {
    return b->solids[static_cast<size_t>(childIndex)];
  }
  return b->solids[0];
}

bool PhysicsWorld::Impl::IsTriggerObject(const btCollisionObject* o) const {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

void PhysicsWorld::Impl::CollectTouches() {
  touches.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
    const float threshold = trigger ? kTriggerDistance : kTouchDistance;
    int touching = -1;
    for (int k = 0; k < points; ++k) {
      if (m->getContactPoint(k).getDistance() <= threshold) {
        touching = k;
        break;
      }
    }
    if (touching < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(touching);
    ColliderRecord* c0 = ColliderOf(o0, pt.m_index0);
    ColliderRecord* c1 = ColliderOf(o1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool zeroFirst = c0->id < c1->id;
    touches.push_back(
        {PairKey(c0->id, c1->id), zeroFirst ? c0 : c1, zeroFirst ? c1 : c0, m, zeroFirst, trigger});
  }
  std::sort(touches.begin(), touches.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touches.erase(std::unique(touches.begin(), touches.end(),
                            [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                touches.end());
}

Vec3 PhysicsWorld::Impl::ContactVelocity(const ColliderRecord* c) const {
  const BodyRecord* b = c->body;
  if (!b || !b->inWorld) return Vec3(0.0f);
  return b->kinematic ? FromBt(b->body->getLinearVelocity()) : b->preStepVelocity;
}

PhysicsWorld::Impl::Event PhysicsWorld::Impl::MakeEnter(const Touch& t) const {
  Event e;
  e.kind = t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
  e.a = Ref<Collider>(t.a->collider);
  e.b = Ref<Collider>(t.b->collider);
  if (t.trigger) return e;
  e.velocityA = ContactVelocity(t.a);
  e.velocityB = ContactVelocity(t.b);
  for (int k = 0, n = t.manifold->getNumContacts(); k < n; ++k) {
    const btManifoldPoint& pt = t.manifold->getContactPoint(k);
    if (pt.getDistance() > kTouchDistance) continue;
    ContactPoint cp;
    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body 1 to body 0.
    cp.normal = FromBt(t.aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
    cp.separation = pt.getDistance();
    e.contacts.push_back(cp);
  }
  return e;
}

void PhysicsWorld::Impl::DiffPairs() {
  nextPairs.clear();
  exits.clear();
  enters.clear();
  auto exit = [&](Pair& p) {
    Event e;
    e.kind = p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
    e.a = p.a;
    e.b = p.b;
    exits.push_back(std::move(e));
  };
  auto enter = [&](const Touch& t) {
    enters.push_back(MakeEnter(t));
    nextPairs.push_back(
        {t.key, t.trigger, Ref<Collider>(t.a->collider), Ref<Collider>(t.b->collider)});
  };
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < touches.size()) {
    if (j == touches.size() || (i < pairs.size() && pairs[i].key < touches[j].key)) {
      exit(pairs[i++]);
    } else if (i == pairs.size() || touches[j].key < pairs[i].key) {
      enter(touches[j++]);
    } else {
      if (pairs[i].trigger != touches[j].trigger) {
        exit(pairs[i]);
        enter(touches[j]);
      } else {
        nextPairs.push_back(std::move(pairs[i]));
      }
      ++i;
      ++j;
    }
  }
  pairs.swap(nextPairs);
}

namespace {

/// The objects that hear about a collider's contacts: its own and, when it sits below its
/// body, the body's.
void ForEachListener(Collider* c, const std::function<void(Component*)>& call) {
  GameObject* own = c->gameObject();
  Rigidbody* body = c->attachedRigidbody();
  GameObject* bodyObject = body ? body->gameObject() : nullptr;
  for (GameObject* target : {own, bodyObject == own ? nullptr : bodyObject}) {
    if (!target || !target->activeInHierarchy()) continue;
    // Index loop: a call may add components.
    for (size_t i = 0; i < target->components().size(); ++i) {
      Component* listener = target->components()[i].get();
      if (listener->isActiveAndEnabled()) call(listener);
    }
  }
}

std::vector<ContactPoint> Mirrored(std::vector<ContactPoint> contacts) {
  for (ContactPoint& cp : contacts)
    cp.normal = -cp.normal;
  return contacts;
}

}  // namespace

void PhysicsWorld::Impl::Dispatch() {
  std::vector<Event> events;
  events.reserve(exits.size() + enters.size());
  for (Event& e : exits)
    events.push_back(std::move(e));
  for (Event& e : enters)
    events.push_back(std::move(e));
  exits.clear();
  enters.clear();
  for (Event& e : events) {
    const bool enter = e.kind == EventKind::CollisionEnter || e.kind == EventKind::TriggerEnter;
    const bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      Collider* other = side == 0 ? e.b.get() : e.a.get();
      if (!self || !other) break;
      if (trigger) {
        ForEachListener(self, [&](Component* c) {
          if (enter) {
            c->OnTriggerEnter(*other);
          } else {
            c->OnTriggerExit(*other);
          }
        });
        continue;
      }
      std::vector<ContactPoint> contacts = side == 0 ? e.contacts : Mirrored(e.contacts);
      for (ContactPoint& cp : contacts) {
        cp.thisCollider = self;
        cp.otherCollider = other;
      }
      const Vec3 relative = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
      const Collision collision(other, other->attachedRigidbody(), std::move(contacts), relative);
      ForEachListener(self, [&](Component* c) {
        if (enter) {
          c->OnCollisionEnter(collision);
        } else {
          c->OnCollisionExit(collision);
        }
      });
    }
  }
}

// [SECTION] Queries -------------------------------------------------------------------------------

namespace {

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = triggers ? kAllGroups : kAllGroups & ~kTriggerGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // A ray that starts inside a shape does not hit it.
    if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
    child = result.m_localShapeInfo && result.m_collisionObject->getCollisionShape()->isCompound()
                ? result.m_localShapeInfo->m_triangleIndex
                : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
  int child = -1;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, bool triggers) : probe_(probe) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = triggers ? kAllGroups : kAllGroups & ~kTriggerGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (w0->getCollisionObject() == probe_) {
      found.emplace_back(w1->getCollisionObject(), index1);
    } else {
      found.emplace_back(w0->getCollisionObject(), index0);
    }
    return 0;
  }
  std::vector<std::pair<const btCollisionObject*, int>> found;

 private:
  const btCollisionObject* probe_;
};

}  // namespace

// [SECTION] Ignored pairs -------------------------------------------------------------------------

btCollisionObject* PhysicsWorld::Impl::ObjectOf(const Collider* c) const {
  const ColliderRecord* r = c ? c->record_ : nullptr;
  if (!r || !r->built) return nullptr;
  if (r->object) return r->object.get();
  if (r->body && r->body->inWorld) return r->body->body.get();
  return nullptr;
}

void PhysicsWorld::Impl::IdsOf(const btCollisionObject* o, std::vector<uint32_t>& out) const {
  out.clear();
  if (o->getUserIndex() == kOwnerCollider) {
    out.push_back(static_cast<const ColliderRecord*>(o->getUserPointer())->id);
  } else if (o->getUserIndex() == kOwnerBody) {
    for (const ColliderRecord* s : static_cast<const BodyRecord*>(o->getUserPointer())->solids) {
      out.push_back(s->id);
    }
  }
}

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* o0,
                                     const btCollisionObject* o1) const {
  auto bodyOf = [](const btCollisionObject* o) -> const BodyRecord* {
    if (o->getUserIndex() == kOwnerBody) return static_cast<const BodyRecord*>(o->getUserPointer());
    if (o->getUserIndex() == kOwnerCollider) {
      return static_cast<const ColliderRecord*>(o->getUserPointer())->body;
    }
    return nullptr;
  };
  const BodyRecord* b0 = bodyOf(o0);
  if (b0 && b0 == bodyOf(o1)) return false;  // a body's triggers do not see the body itself
  if (ignored.empty()) return true;
  // A body of several colliders is one object to the broadphase: ignoring one of its colliders
  // against another collider ignores the whole body against it.
  thread_local std::vector<uint32_t> ids0, ids1;
  IdsOf(o0, ids0);
  IdsOf(o1, ids1);
  for (uint32_t a : ids0) {
    for (uint32_t b : ids1) {
      if (ignored.count(PairKey(a, b))) return false;
    }
  }
  return true;
}

// [SECTION] The world's public calls --------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  impl_->Step(dt);
  impl_->Dispatch();
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::set_gravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies) {
    if (b->inWorld && b->rigidbody->useGravity_) b->body->setGravity(ToBt(g));
  }
}

void PhysicsWorld::SyncTransforms() {
  if (!impl_->stepping) impl_->Sync();
}

uint64_t PhysicsWorld::collidersLookedAt() const {
  return impl_->lookedAt;
}

uint64_t PhysicsWorld::shapesBuilt() const {
  return impl_->shapesBuilt;
}

int PhysicsWorld::touchingPairCount() const {
  return static_cast<int>(impl_->pairs.size());
}

void PhysicsWorld::AddCollider(Collider* collider) {
  impl_->AddCollider(collider);
}
void PhysicsWorld::RemoveCollider(Collider* collider) {
  impl_->RemoveCollider(collider);
}
void PhysicsWorld::ColliderChanged(Collider* collider) {
  if (collider->record_) collider->record_->dirty = true;
  impl_->collidersDirty = true;
}
void PhysicsWorld::AddBody(Rigidbody* body) {
  impl_->AddBody(body);
}
void PhysicsWorld::RemoveBody(Rigidbody* body) {
  impl_->RemoveBody(body);
}
void PhysicsWorld::BodyChanged(Rigidbody* body, bool massChanged) {
  if (BodyRecord* r = body->record_) {
    r->configDirty = true;
    if (massChanged) r->shapeDirty = true;  // the inertia follows the mass
  }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  SyncTransforms();
  const float length = glm::length(direction);
  if (length < 1e-9f || maxDistance <= 0.0f) return false;
  const float distance = std::min(maxDistance, kMaxRayLength);
  const Vec3 to = origin + direction / length * distance;
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  RayCallback callback(ToBt(origin), ToBt(to), hitTriggers);
  impl_->world.rayTest(ToBt(origin), ToBt(to), callback);
  if (!callback.hasHit()) return false;
  ColliderRecord* r = impl_->ColliderOf(callback.m_collisionObject, callback.child);
  if (!r || !r->collider) return false;
  if (hit) {
    hit->collider = r->collider;
    hit->rigidbody = r->body ? r->body->rigidbody : nullptr;
    hit->point = FromBt(callback.m_hitPointWorld);
    hit->normal = glm::normalize(FromBt(callback.m_hitNormalWorld));
    hit->distance = callback.m_closestHitFraction * distance;
  }
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius,
                                                   QueryTriggerInteraction triggers) {
  SyncTransforms();
  std::vector<Collider*> out;
  if (radius < 0.0f) return out;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  OverlapCallback callback(&probe, hitTriggers);
  impl_->world.contactTest(&probe, callback);
  std::vector<ColliderRecord*> found;
  for (const auto& [object, index] : callback.found) {
    if (ColliderRecord* r = impl_->ColliderOf(object, index); r && r->collider) found.push_back(r);
  }
  std::sort(found.begin(), found.end(),
            [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (ColliderRecord* r : found)
    out.push_back(r->collider);
  return out;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  const uint64_t key = PairKey(a->id_, b->id_);
  if (ignore) {
    impl_->ignored.insert(key);
  } else {
    impl_->ignored.erase(key);
  }
  btCollisionObject* oa = impl_->ObjectOf(a);
  btCollisionObject* ob = impl_->ObjectOf(b);
  if (!oa || !ob || oa == ob || impl_->stepping) return;
  btBroadphaseProxy* pa = oa->getBroadphaseHandle();
  btBroadphaseProxy* pb = ob->getBroadphaseHandle();
  if (!pa || !pb) return;
  btOverlappingPairCache* cache = impl_->world.getPairCache();
  if (ignore) {
    // The broadphase only asks about new pairs: drop the one that exists.
    cache->removeOverlappingPair(pa, pb, &impl_->dispatcher);
  } else if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) {
    cache->addOverlappingPair(pa, pb);
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
  return a && b && impl_->ignored.count(PairKey(a->id_, b->id_)) > 0;
}

}  // namespace engine
