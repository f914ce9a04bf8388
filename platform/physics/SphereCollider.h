#pragma once

#include "platform/data/JsonFieldReader.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A sphere of radius metres around center (local metres); the radius scales with the largest
/// component of the object's scale.
class SphereCollider : public Collider {
  HR_COMPONENT(SphereCollider)
  const Vec3& center() const { return center_; }
  void set_center(const Vec3& c);
  float radius() const { return radius_; }
  void set_radius(float r);
  ColliderShape Shape() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius_);
    CheckField(v, "radius", radius_ >= 0, "expected a radius of 0 or more");
  }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
