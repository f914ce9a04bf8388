/*
 * Links a collider to the PhysicsWorld of its object's world: enabling adds it, disabling removes
 * it, and a changed setting is passed on only while record_ is set. Bounds and triangles are not
 * cached but worked out on each call from the virtual Shape() and the transform's position and
 * rotation; scale is already inside the shape.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

uint32_t Collider::NextId() {
  static uint32_t next = 0;
  return ++next;
}

Collider::Collider() : id_(NextId()) {}

// record_ is left null and the id is new, so the copy counts as unregistered until OnEnable adds
// it.
Collider::Collider(const Collider& other)
    : Component(other),
      id_(NextId()),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider::~Collider() {
  if (record_ && gameObject())
    gameObject()->world()->GetSystem<PhysicsWorld>().RemoveCollider(this);
}

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::set_friction(float value) {
  friction_ = value;
  ShapeChanged();
}

void Collider::set_bounciness(float value) {
  bounciness_ = value;
  ShapeChanged();
}

Bounds Collider::bounds() const {
  const Transform* t = transform();
  return Shape().WorldBounds(t->position(), t->rotation());
}

// Climbs from the collider's own object to the root. A disabled body is passed over, so the
// collider can belong to an enabled one further up.
Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = gameObject(); o; o = o->parentObject()) {
    for (const auto& c : o->components()) {
      if (auto* body = ComponentTypes::Cast<Rigidbody>(c.get()); body && body->enabled())
        return body;
    }
  }
  return nullptr;
}

void Collider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                    std::vector<int>& triangles) const {
  const Transform* t = transform();
  Shape().AppendWorldTriangles(t->position(), t->rotation(), vertices, triangles);
}

void Collider::OnEnable() {
  gameObject()->world()->GetSystem<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
  gameObject()->world()->GetSystem<PhysicsWorld>().RemoveCollider(this);
}

void Collider::ShapeChanged() {
  if (record_) gameObject()->world()->GetSystem<PhysicsWorld>().ColliderChanged(this);
}

}  // namespace engine
