/*
 * Forwards static physics calls to the PhysicsWorld of the current world and keeps no state
 * itself, so gravity, the trigger setting and ignored pairs belong to that world.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& Current() {
  return World::Current().GetSystem<PhysicsWorld>();
}
}  // namespace

Vec3 Physics::gravity() {
  return Current().gravity();
}
void Physics::set_gravity(const Vec3& g) {
  Current().set_gravity(g);
}
bool Physics::queriesHitTriggers() {
  return Current().queriesHitTriggers();
}
void Physics::set_queriesHitTriggers(bool value) {
  Current().set_queriesHitTriggers(value);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      QueryTriggerInteraction triggers) {
  // The world's version takes hit last, not third as here.
  return Current().Raycast(origin, direction, maxDistance, triggers, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius,
                                              QueryTriggerInteraction triggers) {
  // A negative radius gives an empty list; zero is raised to 0.0001 m.
  return Current().OverlapSphere(centre, radius, triggers);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  return Current().GetIgnoreCollision(a, b);
}

void Physics::SyncTransforms() {
  // Has no effect during the simulation step, when the world skips synchronising.
  Current().SyncTransforms();
}

}  // namespace engine
