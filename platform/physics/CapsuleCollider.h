#pragma once

#include "platform/data/JsonFieldReader.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A capsule around center (local metres) along one local axis (direction 0 = X, 1 = Y, 2 = Z):
/// height is its whole length in metres, both caps included; a height below twice the radius
/// makes a sphere. The height scales with the object's scale along the axis, the radius with
/// the larger of the other two.
class CapsuleCollider : public Collider {
  HR_COMPONENT(CapsuleCollider)
  const Vec3& center() const { return center_; }
  void set_center(const Vec3& c);
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  int direction() const { return direction_; }
  void set_direction(int axis);
  ColliderShape Shape() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
    CheckField(v, "radius", radius_ >= 0, "expected a radius of 0 or more");
    CheckField(v, "height", height_ >= 0, "expected a height of 0 or more");
    CheckField(v, "direction", direction_ >= 0 && direction_ <= 2,
               "expected 0 (X), 1 (Y) or 2 (Z)");
  }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
