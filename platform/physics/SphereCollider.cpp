/*
 * Builds the sphere a collider presents from its local centre and radius, with the setters
 * reporting each edit through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(SphereCollider, "SphereCollider")

void SphereCollider::set_center(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  const Vec3 scale = glm::abs(transform()->lossyScale());
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center_ * transform()->lossyScale();
  // A sphere cannot stretch per axis: scale (1, -3, 2) turns radius 0.5 into 1.5.
  shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return shape;
}

}  // namespace engine
