/*
 * Keeps a body's settings, velocity and queued forces on the component and links them to
 * PhysicsWorld through record_. Setters store their value first and, if there is a record, tell
 * the world or write to the live Bullet body. Getters of motion and pose read the Bullet body when
 * Simulated() returns one, and otherwise fall back to the stored velocity or the transform. Forces
 * and moves only gather in pending_ until the world takes its next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

// Index of this file:
// [SECTION] Settings
// [SECTION] State
// [SECTION] Forces

namespace engine {

HR_REGISTER_COMPONENT(Rigidbody, "Rigidbody")

namespace {
/// The body as the simulation holds it, or null while it waits to be (re)built.
btRigidBody* Simulated(const BodyRecord* r) {
  // A body whose shape is out of date counts as absent, so callers use their fallback instead of a
  // body due to be rebuilt.
  return r && r->inWorld && !r->shapeDirty ? r->body.get() : nullptr;
}
}  // namespace

// The velocities come through the getters because the stored fields go stale while Bullet moves
// the body. record_ and pending_ are left at their defaults: the copy is unregistered and inherits
// no queued forces.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      sleepThreshold_(other.sleepThreshold_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {
  for (int i = 0; i < 3; ++i) {
    freezePosition_[i] = other.freezePosition_[i];
    freezeRotation_[i] = other.freezeRotation_[i];
  }
}

Rigidbody::~Rigidbody() {
  // Without a record there is nothing to remove, and a component without an object has no world to
  // ask.
  if (record_ && gameObject()) gameObject()->world()->GetSystem<PhysicsWorld>().RemoveBody(this);
}

void Rigidbody::OnEnable() {
  gameObject()->world()->GetSystem<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
  gameObject()->world()->GetSystem<PhysicsWorld>().RemoveBody(this);
}

void Rigidbody::SettingsChanged() {
  if (record_) gameObject()->world()->GetSystem<PhysicsWorld>().BodyChanged(this, false);
}

// [SECTION] Settings ------------------------------------------------------------------------------

void Rigidbody::set_mass(float kg) {
  // A mass of 0 or less is ignored and the old one stays. An unchanged mass returns early, sparing
  // the world a mass change.
  if (kg <= 0.0f || kg == mass_) return;
  mass_ = kg;
  if (record_) gameObject()->world()->GetSystem<PhysicsWorld>().BodyChanged(this, true);
}

void Rigidbody::set_drag(float perSecond) {
  drag_ = std::max(0.0f, perSecond);
  SettingsChanged();
}

void Rigidbody::set_angularDrag(float perSecond) {
  angularDrag_ = std::max(0.0f, perSecond);
  SettingsChanged();
}

void Rigidbody::set_useGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  SettingsChanged();
}

// record_->kinematic is the mode the simulation still runs in, isKinematic_ the one asked for;
// they can differ until the next step. The velocity is saved only from a body still running as
// dynamic, so that a kinematic body's Bullet velocity can't overwrite the one being kept.
void Rigidbody::set_isKinematic(bool value) {
  if (isKinematic_ == value) return;
  // A body about to stop being simulated keeps its velocity for when it comes back.
  if (btRigidBody* body = Simulated(record_); body && value && !record_->kinematic) {
    velocity_ = FromBt(body->getLinearVelocity());
    angularVelocity_ = FromBt(body->getAngularVelocity());
  }
  isKinematic_ = value;
  SettingsChanged();
}

void Rigidbody::set_sleepThreshold(float value) {
  sleepThreshold_ = std::max(0.0f, value);
  SettingsChanged();
}

void Rigidbody::set_freezePosition(bool x, bool y, bool z) {
  freezePosition_[0] = x;
  freezePosition_[1] = y;
  freezePosition_[2] = z;
  SettingsChanged();
}

void Rigidbody::set_freezeRotation(bool x, bool y, bool z) {
  freezeRotation_[0] = x;
  freezeRotation_[1] = y;
  freezeRotation_[2] = z;
  SettingsChanged();
}

// [SECTION] State ---------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
  // If the two modes differ, the live velocity belongs to the old mode. A body moving at 3 m/s
  // reads 0 as soon as it is made kinematic, and 3 again if it is switched back before the step.
  if (btRigidBody* body = Simulated(record_); body && record_->kinematic == isKinematic_) {
    return FromBt(body->getLinearVelocity());
  }
  return isKinematic_ ? Vec3(0.0f) : velocity_;
}

void Rigidbody::set_velocity(const Vec3& metresPerSecond) {
  // Stored even for a kinematic body, which will need it once it becomes dynamic.
  velocity_ = metresPerSecond;
  if (btRigidBody* body = Simulated(record_); body && !record_->kinematic) {
    // The factor works per axis, so an axis with factor 0 gets no speed. Bullet doesn't move a
    // sleeping body, hence the wake-up that follows.
    body->setLinearVelocity(ToBt(metresPerSecond) * body->getLinearFactor());
    body->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = Simulated(record_); body && record_->kinematic == isKinematic_) {
    return FromBt(body->getAngularVelocity());
  }
  return isKinematic_ ? Vec3(0.0f) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vec3& radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (btRigidBody* body = Simulated(record_); body && !record_->kinematic) {
    body->setAngularVelocity(ToBt(radiansPerSecond) * body->getAngularFactor());
    body->activate(true);
  }
}

Vec3 Rigidbody::position() const {
  if (btRigidBody* body = Simulated(record_)) {
    // Bullet places a body by its centre of mass, so the offset com is undone to get the object's
    // pose. Without rotation, a body at y 5 with com 1 m up gives an object at y 4.
    return FromBt((body->getWorldTransform() * record_->com.inverse()).getOrigin());
  }
  return transform()->position();
}

Quat Rigidbody::rotation() const {
  if (btRigidBody* body = Simulated(record_)) {
    return FromBt((body->getWorldTransform() * record_->com.inverse()).getRotation());
  }
  return transform()->rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* body = Simulated(record_)) return FromBt(body->getCenterOfMassPosition());
  return transform()->position();
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Simulated(record_);
  // A body that isn't simulated counts as awake.
  return body && !body->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Simulated(record_)) body->activate(true);
}

// A threshold of 0 means the body must stay awake, so the request is then ignored. The velocities
// are cleared first, or the body would report its old speed while asleep and resume it on waking.
void Rigidbody::Sleep() {
  if (btRigidBody* body = Simulated(record_);
      body && !record_->kinematic && sleepThreshold_ > 0.0f) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

// [SECTION] Forces --------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  // Each mode has its own sum, as mass and step time enter differently. Calls add up: 10 N and
  // then 5 N along one axis leave 15 N for the step.
  switch (mode) {
    case ForceMode::Force:
      pending_.force += force;
      break;
    case ForceMode::Acceleration:
      pending_.acceleration += force;
      break;
    case ForceMode::Impulse:
      pending_.impulse += force;
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += force;
      break;
  }
  pending_.any = true;
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
  AddForce(force, mode);
  // Torque is lever arm × force: (0, 0, 10) applied 2 m along +X from the centre of mass gives (0,
  // -20, 0).
  AddTorque(glm::cross(point - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pending_.torque += torque;
      break;
    case ForceMode::Acceleration:
      pending_.angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      pending_.angularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      pending_.angularVelocityChange += torque;
      break;
  }
  pending_.any = true;
}

Bounds Rigidbody::BodyBounds() const {
  bool any = false;
  Bounds all;
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
    // Children may hold colliders that belong to a nested body, so only those attached to this one
    // count.
    if (c->isTrigger() || !c->enabled() || c->attachedRigidbody() != this) continue;
    const Bounds b = c->bounds();
    if (any) {
      all.Encapsulate(b);
    } else {
      // The first box replaces the default one, which would otherwise become part of the union.
      all = b;
      any = true;
    }
  }
  // With no solid collider, distances are measured from a box of zero size at the centre of mass.
  if (!any) all = Bounds(worldCenterOfMass(), Vec3(0.0f));
  return all;
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  const Vec3 nearest = BodyBounds().ClosestPoint(centre);
  const float distance = glm::length(nearest - centre);
  if (radius > 0.0f && distance >= radius) return;
  // With force 100, radius 10 and the nearest point 4 m away, the falloff is 0.6 and the push 60.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  Vec3 direction = worldCenterOfMass() - (centre - kUp * upwardsModifier);
  const float length = glm::length(direction);
  // A centre that coincides with the centre of mass gives no direction; pushing up avoids dividing
  // by zero.
  direction = length > 1e-6f ? direction / length : kUp;
  AddForce(direction * (force * falloff), mode);
}

// Unlike forces, moves don't add up: the last call before the step replaces earlier ones.
void Rigidbody::MovePosition(const Vec3& position) {
  pending_.hasMovePosition = true;
  pending_.movePosition = position;
  pending_.any = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  pending_.hasMoveRotation = true;
  pending_.moveRotation = rotation;
  pending_.any = true;
}

}  // namespace engine
