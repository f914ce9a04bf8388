#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {

class Rigidbody;
struct AgentRecord;

/// Walks its object along the navmesh to a destination, around walls, holes and other agents.
/// While enabled it owns the object's position (and, with updateRotation, its heading) and keeps
/// the object's Rigidbody (on the object or an ancestor) kinematic; disabled, it hands the body
/// back to physics with the agent's velocity. A transform moved by code while the agent is
/// enabled puts the agent there. Nothing here throws: a destination that cannot be reached
/// makes SetDestination return false.
class NavMeshAgent : public Component {
  HR_COMPONENT(NavMeshAgent)
  NavMeshAgent() = default;
  /// Copies the settings; the copy joins the navmesh when it comes to life.
  NavMeshAgent(const NavMeshAgent& other);

  /// Top speed in metres per second.
  float speed() const { return speed_; }
  void set_speed(float metresPerSecond);
  /// Metres per second².
  float acceleration() const { return acceleration_; }
  void set_acceleration(float metresPerSecond2);
  /// Degrees per second the heading turns towards the direction of travel.
  float angularSpeed() const { return angularSpeed_; }
  void set_angularSpeed(float degreesPerSecond);
  /// The agent stops when the path left is this short (metres).
  float stoppingDistance() const { return stoppingDistance_; }
  void set_stoppingDistance(float metres);
  /// Metres; other agents keep clear of this circle.
  float radius() const { return radius_; }
  void set_radius(float metres);
  float height() const { return height_; }
  void set_height(float metres);
  /// Height of the object's origin above the navmesh (metres).
  float baseOffset() const { return baseOffset_; }
  void set_baseOffset(float metres);
  bool updateRotation() const { return updateRotation_; }
  void set_updateRotation(bool value) { updateRotation_ = value; }

  /// Sends the agent to the navmesh point nearest to target (metres, world). False, and the
  /// old path kept, when the agent is disabled or off the navmesh or target has no navmesh
  /// near it; a target on a part the agent cannot reach takes it as close as it gets.
  bool SetDestination(const Vec3& target);
  /// The destination last accepted (on the navmesh), or the agent's position if none.
  Vec3 destination() const;
  /// Places the agent at the navmesh point nearest to position at once, without a path. A
  /// disabled agent's object is placed there too. False if no navmesh is near position (the
  /// object is then put at position as given).
  bool Warp(const Vec3& position);
  /// Drops the path: the agent slows to a stop.
  void ResetPath();

  bool isOnNavMesh() const;
  /// A path to the destination exists (possibly only to its nearest reachable point).
  bool hasPath() const;
  /// The path is still being searched (long paths take a few frames).
  bool pathPending() const;
  /// Metres along the path to the destination; 0 without one, infinity while pending.
  float remainingDistance() const;
  /// World velocity in metres per second.
  Vec3 velocity() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("speed", speed_);
    v("acceleration", acceleration_);
    v("angularSpeed", angularSpeed_);
    v("stoppingDistance", stoppingDistance_);
    v("radius", radius_);
    v("height", height_);
    v("baseOffset", baseOffset_);
    v("updateRotation", updateRotation_);
    CheckField(v, "speed", speed_ >= 0, "expected a speed of 0 or more");
    CheckField(v, "acceleration", acceleration_ >= 0, "expected an acceleration of 0 or more");
    CheckField(v, "radius", radius_ >= 0, "expected a radius of 0 or more");
    CheckField(v, "height", height_ > 0, "expected a height above 0");
  }

 private:
  friend class NavigationWorld;
  void Changed();
  Rigidbody* Body() const;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float baseOffset_ = 0.0f;
  bool updateRotation_ = true;
  Ref<Rigidbody> heldBody_;
  bool bodyWasKinematic_ = false;
  AgentRecord* record_ = nullptr;
};

}  // namespace engine
