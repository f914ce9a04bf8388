#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

/// How AddForce and AddTorque act on a body. Force and Impulse depend on the mass (or inertia),
/// Acceleration and VelocityChange do not; Force and Acceleration act over one physics step.
enum class ForceMode {
  Force = 0,         ///< newtons (newton-metres for torque), over the next step
  Acceleration = 1,  ///< metres per second² (radians per second² for torque), over the next step
  Impulse = 2,       ///< newton-seconds, at once
  VelocityChange = 3,  ///< metres per second (radians per second), at once
};

/// A body simulated by the physics engine, made of the colliders on its object and below it.
/// A dynamic body moves by forces and contacts and writes its pose to its transform after each
/// step; a kinematic one follows its transform (a teleport when code moves it) or MovePosition
/// and MoveRotation (a swept move that pushes what is in the way). Forces, impulses and velocity
/// changes take effect at the next physics step; a body still kinematic then ignores them.
class Rigidbody : public Component {
  HR_COMPONENT(Rigidbody)
  Rigidbody() = default;
  /// Copies the settings and the velocity; a copy joins the simulation when it comes to life.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  /// Kilograms (more than 0).
  float mass() const { return mass_; }
  void set_mass(float kg);
  /// Linear damping per second: each step the velocity shrinks by drag × step time.
  float drag() const { return drag_; }
  void set_drag(float perSecond);
  /// Angular damping per second, as drag.
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float perSecond);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  /// Takes effect at the next step; a body made dynamic keeps the velocity last set on it.
  void set_isKinematic(bool value);
  /// Mass-normalised kinetic energy (m²/s²) below which the body may fall asleep; 0 keeps it
  /// awake for ever.
  float sleepThreshold() const { return sleepThreshold_; }
  void set_sleepThreshold(float value);

  /// Locks translation along world axes.
  bool freezePositionX() const { return freezePosition_[0]; }
  bool freezePositionY() const { return freezePosition_[1]; }
  bool freezePositionZ() const { return freezePosition_[2]; }
  void set_freezePosition(bool x, bool y, bool z);
  /// Locks rotation about world axes.
  bool freezeRotationX() const { return freezeRotation_[0]; }
  bool freezeRotationY() const { return freezeRotation_[1]; }
  bool freezeRotationZ() const { return freezeRotation_[2]; }
  void set_freezeRotation(bool x, bool y, bool z);
  /// Locks or frees rotation about all three axes.
  void set_freezeRotation(bool all) { set_freezeRotation(all, all, all); }

  /// Metres per second.
  Vec3 velocity() const;
  void set_velocity(const Vec3& metresPerSecond);
  /// Radians per second about world axes.
  Vec3 angularVelocity() const;
  void set_angularVelocity(const Vec3& radiansPerSecond);
  /// World position of the body's object as the simulation last placed it.
  Vec3 position() const;
  /// World rotation of the body's object as the simulation last placed it.
  Quat rotation() const;
  /// World position of the centre of mass.
  Vec3 worldCenterOfMass() const;

  /// Adds a force through the centre of mass (world axes); see ForceMode for units.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force at a world point: a push through the centre of mass plus the torque it makes.
  void AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
  /// Adds a torque about world axes; see ForceMode for units.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from centre with force × (1 − d / radius), d being the distance from
  /// centre to the nearest point of the body's bounds; nothing beyond radius, the full force
  /// when radius is 0. upwardsModifier (metres) lowers the centre for the push's direction only.
  void AddExplosionForce(float force, const Vec3& centre, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  /// Kinematic: moves to the world position during the next step, pushing what is in the way;
  /// dynamic: places the body there at the next step.
  void MovePosition(const Vec3& position);
  /// As MovePosition, for the world rotation.
  void MoveRotation(const Quat& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("sleepThreshold", sleepThreshold_);
    v("freezePositionX", freezePosition_[0]);
    v("freezePositionY", freezePosition_[1]);
    v("freezePositionZ", freezePosition_[2]);
    v("freezeRotationX", freezeRotation_[0]);
    v("freezeRotationY", freezeRotation_[1]);
    v("freezeRotationZ", freezeRotation_[2]);
    CheckField(v, "mass", mass_ > 0, "expected a mass above 0 (kilograms)");
    CheckField(v, "drag", drag_ >= 0, "expected a drag of 0 or more");
    CheckField(v, "angularDrag", angularDrag_ >= 0, "expected an angular drag of 0 or more");
    CheckField(v, "sleepThreshold", sleepThreshold_ >= 0, "expected a threshold of 0 or more");
  }

 private:
  friend class PhysicsWorld;
  /// Forces and moves waiting for the next step.
  struct Pending {
    Vec3 force{0.0f}, torque{0.0f};  // Force mode
    Vec3 acceleration{0.0f}, angularAcceleration{0.0f};
    Vec3 impulse{0.0f}, angularImpulse{0.0f};
    Vec3 velocityChange{0.0f}, angularVelocityChange{0.0f};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0.0f};
    Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
  };
  void SettingsChanged();
  Bounds BodyBounds() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float sleepThreshold_ = 0.005f;
  bool freezePosition_[3] = {false, false, false};
  bool freezeRotation_[3] = {false, false, false};
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Pending pending_;
  BodyRecord* record_ = nullptr;  // owned by the PhysicsWorld while registered
};

}  // namespace engine
