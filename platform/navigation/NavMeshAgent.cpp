/*
 * Holds an agent's movement settings and forwards path requests and queries to the world's
 * NavigationWorld. Enabling makes a Rigidbody found through the parents kinematic and registers
 * the agent; disabling unregisters it, restores the body's flag and hands it the agent's velocity.
 * Where record_ is tested, a null one gives false, zero or no action, so those calls need no check
 * by the caller.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

HR_REGISTER_COMPONENT(NavMeshAgent, "NavMeshAgent")

namespace {
NavigationWorld& Navigation(const Component* c) {
  return c->gameObject()->world()->GetSystem<NavigationWorld>();
}
}  // namespace

// Copies the settings only: the held body, its saved flag and record_ belong to the other agent's
// own registration.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed_(other.speed_),
      acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_),
      stoppingDistance_(other.stoppingDistance_),
      radius_(other.radius_),
      height_(other.height_),
      baseOffset_(other.baseOffset_),
      updateRotation_(other.updateRotation_) {}

Rigidbody* NavMeshAgent::Body() const {
  return gameObject()->GetComponentInParent<Rigidbody>();
}

void NavMeshAgent::OnEnable() {
  if (Rigidbody* body = Body()) {
    heldBody_ = body;
    // Saved before it is overwritten, so a body that was already kinematic is kinematic again
    // after OnDisable.
    bodyWasKinematic_ = body->isKinematic();
    body->set_isKinematic(true);
  }
  Navigation(this).AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  // Read before RemoveAgent, since velocity() asks the navigation world about this agent.
  const Vec3 handedOver = velocity();
  Navigation(this).RemoveAgent(this);
  // Uses the body found in OnEnable instead of searching again, so after a change of parent the
  // flag still goes back to the body it came from.
  if (Rigidbody* body = heldBody_.get()) {
    body->set_isKinematic(bodyWasKinematic_);
    // A bot that runs off an edge keeps running as it starts to fall.
    body->set_velocity(handedOver);
  }
  heldBody_.reset();
}

void NavMeshAgent::Changed() {
  if (record_) Navigation(this).AgentChanged(this);
}

void NavMeshAgent::set_speed(float metresPerSecond) {
  // Negative input becomes 0: set_speed(-2) stops the agent rather than reversing it.
  speed_ = std::max(0.0f, metresPerSecond);
  Changed();
}

void NavMeshAgent::set_acceleration(float metresPerSecond2) {
  acceleration_ = std::max(0.0f, metresPerSecond2);
  Changed();
}

void NavMeshAgent::set_angularSpeed(float degreesPerSecond) {
  angularSpeed_ = degreesPerSecond;
}

void NavMeshAgent::set_stoppingDistance(float metres) {
  stoppingDistance_ = std::max(0.0f, metres);
}

void NavMeshAgent::set_radius(float metres) {
  radius_ = std::max(0.0f, metres);
  Changed();
}

void NavMeshAgent::set_height(float metres) {
  // Kept above zero, unlike the radius: set_height(0) stores 0.01.
  height_ = std::max(0.01f, metres);
  Changed();
}

void NavMeshAgent::set_baseOffset(float metres) {
  baseOffset_ = metres;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  // Without a record_ the target is not remembered, so the caller has to ask again later.
  return record_ && Navigation(this).SetDestination(this, target);
}

Vec3 NavMeshAgent::destination() const {
  return Navigation(this).Destination(this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  return Navigation(this).Warp(this, position);
}

void NavMeshAgent::ResetPath() {
  if (record_) Navigation(this).ResetPath(this);
}

bool NavMeshAgent::isOnNavMesh() const {
  return record_ && Navigation(this).IsOnNavMesh(this);
}
bool NavMeshAgent::hasPath() const {
  return record_ && Navigation(this).HasPath(this);
}
bool NavMeshAgent::pathPending() const {
  return record_ && Navigation(this).PathPending(this);
}

float NavMeshAgent::remainingDistance() const {
  // Also 0 without a record_, so 0 alone does not prove arrival.
  return record_ ? Navigation(this).RemainingDistance(this) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
  return record_ ? Navigation(this).Velocity(this) : Vec3(0.0f);
}

}  // namespace engine
