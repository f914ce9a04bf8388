#pragma once

#include "platform/data/JsonFieldReader.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A box: size in metres along the object's local axes, centred on center (local metres); both
/// scale with the object.
class BoxCollider : public Collider {
  HR_COMPONENT(BoxCollider)
  const Vec3& center() const { return center_; }
  void set_center(const Vec3& c);
  const Vec3& size() const { return size_; }
  void set_size(const Vec3& s);
  ColliderShape Shape() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("size", size_);
    CheckField(v, "size", size_.x >= 0 && size_.y >= 0 && size_.z >= 0,
               "expected a size of no negative component");
  }

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace engine
