// The sparse dynamics world against Bullet's own: the same objects, added, woken, moved and
// removed in the same order, give bit for bit the same bodies, step after step.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/SparseDynamicsWorld.h"

namespace physics_test {
namespace {

/// A Bullet world with its parts, the sparse one or the plain one, and the objects in it.
struct Rig {
  // The world is held through btDiscreteDynamicsWorld in both cases, so the tests drive either
  // kind with the same calls. This body runs after every member is built, so the parts whose
  // addresses it passes already exist.
  explicit Rig(bool sparse) : sparse(sparse) {
    if (sparse) {
      world =
          std::make_unique<engine::SparseDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    } else {
      world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    }
    // With this off, Bullet refreshes only the boxes of active objects in a step, so a sleeping
    // tile keeps its old box. Both rigs need the same setting or their broadphases would drift
    // apart.
    world->setForceUpdateAllAabbs(false);
  }
  // Members die in reverse order, so the objects go before the world. They are taken out here
  // first, or the world would be left with pointers to freed bodies. Objects a test already
  // removed have no broadphase handle and are skipped.
  ~Rig() {
    for (auto& o : objects) {
      if (o->getBroadphaseHandle()) world->removeCollisionObject(o.get());
    }
  }

  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& at, bool kinematic) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    // Mass 0 has already given the body the static flag, so a pusher carries both flags. The
    // kinematic one must be set before the add, because Bullet reads the flags there.
    if (kinematic)
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world->addRigidBody(body.get());
    // Adding a body with the static flag puts it to sleep, so the state is forced after the add.
    // Done earlier, it would be overwritten.
    if (kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    objects.push_back(std::move(body));
    return static_cast<btRigidBody*>(objects.back().get());
  }
  // A trigger is a plain collision object and not a rigid body. It reports overlaps but pushes
  // nothing, and it stays active so that its pairs keep being processed.
  btCollisionObject* AddTrigger(const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&zone);
    o->getWorldTransform().setOrigin(at);
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                         btCollisionObject::CF_STATIC_OBJECT);
    o->forceActivationState(DISABLE_DEACTIVATION);
    world->addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  // The object leaves the world but stays in the list, so the indices kept in Level remain right
  // after any removal.
  void Remove(size_t index) { world->removeCollisionObject(objects[index].get()); }
  // The sparse world has to be told of a woken object through its own method. In the plain world
  // the true is needed, since Bullet otherwise ignores activate on static and kinematic objects.
  void Wake(size_t index) {
    btCollisionObject* o = objects[index].get();
    if (sparse) {
      static_cast<engine::SparseDynamicsWorld*>(world.get())->Wake(o);
    } else {
      o->activate(true);
    }
  }

  bool sparse;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape tile{btVector3(0.5f, 0.1f, 0.5f)};
  btBoxShape zone{btVector3(1.0f, 1.0f, 1.0f)};
  btSphereShape ball{0.3f};
  btCapsuleShape capsule{0.3f, 1.0f};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

/// Indices into Rig::objects, the same in both rigs.
struct Level {
  std::vector<size_t> tiles, balls, pushers, triggers;
};

// Both rigs must be built by the same calls in the same order, as one Level serves them both.
// Tiles take indices 0 to 143, balls 144 to 151, pushers 152 to 154 and triggers 155 to 158.
Level Build(Rig& rig) {
  Level level;
  for (int x = 0; x < 12; ++x) {
    for (int z = 0; z < 12; ++z) {
      rig.AddBody(&rig.tile, 0.0f, btVector3(x * 1.0f, 0.0f, z * 1.0f), false);
      // Tile number is x * 12 + z: tile 14 is x 1, z 2 and tile 26 is x 2, z 2.
      level.tiles.push_back(rig.objects.size() - 1);
    }
  }
  for (int i = 0; i < 8; ++i) {
    // Ball 0 starts at x 1.5, z 2, right above the seam between tiles 14 and 26, both of which are
    // removed at step 60.
    rig.AddBody(&rig.ball, 1.0f, btVector3(1.5f + i * 1.2f, 1.0f + 0.3f * i, 2.0f + (i % 3) * 2.5f),
                false);
    level.balls.push_back(rig.objects.size() - 1);
  }
  for (int i = 0; i < 3; ++i) {
    rig.AddBody(&rig.capsule, 0.0f, btVector3(0.0f, 0.9f, 3.0f + i * 3.0f), true);
    level.pushers.push_back(rig.objects.size() - 1);
  }
  for (int i = 0; i < 4; ++i) {
    rig.AddTrigger(btVector3(2.0f + i * 2.5f, 1.0f, 5.0f));
    level.triggers.push_back(rig.objects.size() - 1);
  }
  return level;
}

/// What one step changes: pushers sweep across the floor, tiles give way under the balls,
/// a ball and a trigger go, tiles are woken, and late balls are dropped in.
void Act(Rig& rig, const Level& level, int step) {
  for (size_t i = 0; i < level.pushers.size(); ++i) {
    auto* pusher = static_cast<btRigidBody*>(rig.objects[level.pushers[i]].get());
    if (!pusher->getBroadphaseHandle()) continue;
    btTransform pose = pusher->getWorldTransform();
    // The sweep runs from x 0 to 10.95 at step 219 and jumps back to 0 at step 220. With no motion
    // state on the body, the pose is written straight into its world transform.
    pose.setOrigin(btVector3(0.05f * static_cast<float>(step % 220), 0.9f, 3.0f + i * 3.0f));
    pusher->setWorldTransform(pose);
  }
  if (step == 60) {
    for (size_t t : {13u, 14u, 26u, 40u, 41u, 77u, 100u, 143u, 0u, 70u})
      rig.Remove(level.tiles[t]);
  }
  if (step == 90) {
    rig.Remove(level.balls[2]);
    rig.Remove(level.triggers[1]);
  }
  if (step == 120) {
    // None of these tiles was among those removed at step 60. Tile 50 is woken here so that step
    // 150 can remove a fixed body that is being watched.
    for (size_t t : {5u, 50u, 99u, 120u, 131u})
      rig.Wake(level.tiles[t]);
    // These two land in the list behind the triggers and belong to no Level list. The second
    // starts almost above the first, so they can collide with each other.
    rig.AddBody(&rig.ball, 1.0f, btVector3(6.0f, 2.0f, 6.0f), false);
    rig.AddBody(&rig.ball, 2.0f, btVector3(6.2f, 3.0f, 6.1f), false);
  }
  if (step == 150) {
    rig.Remove(level.tiles[50]);  // a woken tile goes
    rig.Remove(level.pushers[0]);
  }
}

// Compares object i with object i, so the worlds must also keep their arrays in the same order. A
// failed ASSERT only leaves this function, which is why the caller checks HasFatalFailure.
void ExpectSame(const Rig& plain, const Rig& sparse, int step) {
  ASSERT_EQ(plain.world->getNumCollisionObjects(), sparse.world->getNumCollisionObjects());
  for (int i = 0; i < plain.world->getNumCollisionObjects(); ++i) {
    const btCollisionObject* a = plain.world->getCollisionObjectArray()[i];
    const btCollisionObject* b = sparse.world->getCollisionObjectArray()[i];
    SCOPED_TRACE(testing::Message() << "step " << step << ", object " << i);
    // Comparing bytes leaves no tolerance: it even tells 0.0 from -0.0 and covers the fourth float
    // of each vector.
    ASSERT_EQ(0,
              std::memcmp(&a->getWorldTransform(), &b->getWorldTransform(), sizeof(btTransform)));
    ASSERT_EQ(a->getActivationState(), b->getActivationState());
    ASSERT_EQ(a->getIslandTag(), b->getIslandTag());
  }
  // Differing contact or pair counts show that the worlds have parted even before any body has
  // moved differently.
  ASSERT_EQ(plain.dispatcher.getNumManifolds(), sparse.dispatcher.getNumManifolds());
  ASSERT_EQ(plain.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
            sparse.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

TEST(SparseDynamicsWorldTest, StepsBitForBitAsBulletsOwnWorld) {
  Rig plain(false), sparse(true);
  const Level level = Build(plain);
  Build(sparse);
  for (int step = 0; step < 240; ++step) {
    Act(plain, level, step);
    Act(sparse, level, step);
    // With 0 substeps Bullet makes one step of exactly the given length, without saving up time or
    // interpolating. The 240 steps are four simulated seconds.
    plain.world->stepSimulation(1.0f / 60.0f, 0);
    sparse.world->stepSimulation(1.0f / 60.0f, 0);
    ExpectSame(plain, sparse, step);
    if (HasFatalFailure()) return;
  }
  // The scene did what it is for: balls fell through the holes, others went to sleep.
  int fallen = 0, asleep = 0;
  // Counting in one rig is enough, as the loop has shown both to be equal. Ball 2 left the world
  // at step 90 and is skipped.
  for (size_t b : level.balls) {
    const btCollisionObject* ball = sparse.objects[b].get();
    if (!ball->getBroadphaseHandle()) continue;
    if (ball->getWorldTransform().getOrigin().y() < -1.0f) ++fallen;
    if (ball->getActivationState() == ISLAND_SLEEPING) ++asleep;
  }
  // Guards against a scene in which nothing happens, where equal worlds would prove little.
  EXPECT_GT(fallen + asleep, 0);
}

/// The objects the sparse world must watch, in world order: everything but fixed bodies, and
/// the fixed bodies it was asked to wake.
std::vector<const btCollisionObject*> Expected(const Rig& rig,
                                               const std::set<const btCollisionObject*>& woken) {
  std::vector<const btCollisionObject*> out;
  for (int i = 0; i < rig.world->getNumCollisionObjects(); ++i) {
    const btCollisionObject* o = rig.world->getCollisionObjectArray()[i];
    // The upcast gives null for a trigger, so a trigger counts as watched despite its static flag.
    // Kinematic bodies carry the static flag too and need the second exception.
    const bool fixed = btRigidBody::upcast(o) && o->isStaticObject() && !o->isKinematicObject();
    if (!fixed || woken.count(o)) out.push_back(o);
  }
  return out;
}

// Of ten equally likely draws, six add an object, two remove one and two wake one. The world is
// never stepped, so only adding, removing and waking can change the watched list.
TEST(SparseDynamicsWorldTest, WatchesWhatCanChangeInWorldOrderThroughAddsAndRemoves) {
  Rig rig(true);
  auto& world = static_cast<engine::SparseDynamicsWorld&>(*rig.world);
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  std::set<const btCollisionObject*> woken;
  std::vector<size_t> inWorld;
  for (int round = 0; round < 600; ++round) {
    const int what = static_cast<int>(random() % 10);
    const btVector3 at(static_cast<float>(random() % 20), 0.0f, static_cast<float>(random() % 20));
    if (what < 3) {
      rig.AddBody(&rig.tile, 0.0f, at, false);
    } else if (what == 3) {
      rig.AddBody(&rig.ball, 1.0f, at + btVector3(0, 2, 0), false);
    } else if (what == 4) {
      rig.AddBody(&rig.capsule, 0.0f, at, true);
    } else if (what == 5) {
      rig.AddTrigger(at);
    }
    if (what < 6) {
      inWorld.push_back(rig.objects.size() - 1);
    } else if (!inWorld.empty()) {
      const size_t pick = random() % inWorld.size();
      const size_t index = inWorld[pick];
      if (what < 8) {
        // A removed object must no longer count as woken. It stays alive in the rig, so no later
        // object can take its address and be mistaken for it.
        woken.erase(rig.objects[index].get());
        rig.Remove(index);
        inWorld.erase(inWorld.begin() + static_cast<long>(pick));
      } else {
        rig.Wake(index);
        // This is a set, so an object woken twice is still expected just once in the list.
        woken.insert(rig.objects[index].get());
      }
    }
    const std::vector<btCollisionObject*>& watched = world.watched();
    // The order is compared as well as the content. Bullet fills the gap of a removed object with
    // the last one, so world order is not simply the order of adding.
    ASSERT_EQ(std::vector<const btCollisionObject*>(watched.begin(), watched.end()),
              Expected(rig, woken))
        << "round " << round;
  }
}

}  // namespace
}  // namespace physics_test
