#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderRecord;

/// Base of the collision shapes. A collider on an object with a Rigidbody, or below one, moves
/// with that body (several colliders make one compound body); a collider with no body above it
/// is static and follows its transform when code moves it. A trigger detects overlaps
/// (OnTriggerEnter/Exit) but pushes nothing.
class Collider : public Component {
 public:
  Collider();
  /// Copies the settings; a copy joins the simulation when its object comes to life.
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  /// Takes effect at the next physics step (or query).
  void set_isTrigger(bool value);
  /// Friction coefficient (no unit); two touching colliders use the product of theirs.
  float friction() const { return friction_; }
  void set_friction(float value);
  /// Restitution in [0, 1]; two touching colliders use the product of theirs.
  float bounciness() const { return bounciness_; }
  void set_bounciness(float value);

  /// World-space box around the shape (metres), computed from the current transform.
  Bounds bounds() const;
  /// The rigid body this collider moves with: the nearest enabled Rigidbody on its object or an
  /// ancestor. Null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// The shape in its object's frame with the object's world scale applied.
  virtual ColliderShape Shape() const = 0;
  /// Appends the shape's surface as world-space triangles (outward winding): the navmesh bake
  /// and debug drawing read colliders through this.
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("isTrigger", isTrigger_);
    v("friction", friction_);
    v("bounciness", bounciness_);
  }

 protected:
  /// Tells the physics world that the shape's size changed; it is rebuilt before the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  static uint32_t NextId();
  uint32_t id_;  // names the collider in pairs and ignore lists; never reused
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  ColliderRecord* record_ = nullptr;  // owned by the PhysicsWorld while registered
};

}  // namespace engine
