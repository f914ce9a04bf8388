/*
 * Gives a box's centre and size to the physics code as a ColliderShape under the object's scale;
 * each setter stores its value and then calls ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(BoxCollider, "BoxCollider")

void BoxCollider::set_center(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::set_size(const Vec3& s) {
  size_ = s;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  const Vec3 scale = transform()->lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center_ * scale;
  // Without abs, a mirrored scale would give negative extents: size 2 at scale -3 yields 3.
  shape.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return shape;
}

}  // namespace engine
