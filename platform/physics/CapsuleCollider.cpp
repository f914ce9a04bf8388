/*
 * Builds a ColliderShape for a capsule from the local fields and the object's scale, with each
 * setter reporting its change through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider")

void CapsuleCollider::set_center(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  const Vec3 scale = glm::abs(transform()->lossyScale());
  // Reflect writes direction_ without the setter's clamp, and this value indexes scale below.
  const int axis = std::clamp(direction_, 0, 2);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  shape.center = center_ * transform()->lossyScale();
  shape.radius = radius_ * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Never shorter than its two caps: height 1 with radius 0.8 becomes 1.6, a sphere.
  shape.height = std::max(height_ * scale[axis], 2.0f * shape.radius);
  return shape;
}

}  // namespace engine
