#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {

struct ObstacleRecord;

/// A hole in the navmesh while enabled and carving: agents route around it. A box (size along
/// the object's axes, turned with the object about Y) or an upright cylinder (radius and
/// height); both around center (local metres) and scaled with the object. The hole is grown by
/// the agent radius. Moving the object by more than 0.1 m (or turning it) moves the hole.
class NavMeshObstacle : public Component {
  HR_COMPONENT(NavMeshObstacle)
  enum class Shape { Cylinder = 0, Box = 1 };
  NavMeshObstacle() = default;
  /// Copies the settings; the copy cuts its own hole once it comes to life.
  NavMeshObstacle(const NavMeshObstacle& other);

  Shape shape() const { return shape_; }
  void set_shape(Shape s);
  const Vec3& center() const { return center_; }
  void set_center(const Vec3& c);
  const Vec3& size() const { return size_; }
  void set_size(const Vec3& s);
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  /// Cuts its hole only while carving (and enabled).
  bool carving() const { return carving_; }
  void set_carving(bool value);

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("shape", shape_);
    v("center", center_);
    v("size", size_);
    v("radius", radius_);
    v("height", height_);
    v("carving", carving_);
    CheckField(v, "shape", shape_ == Shape::Cylinder || shape_ == Shape::Box,
               "expected 0 (cylinder) or 1 (box)");
    CheckField(v, "size", size_.x >= 0 && size_.y >= 0 && size_.z >= 0,
               "expected a size of no negative component");
    CheckField(v, "radius", radius_ >= 0, "expected a radius of 0 or more");
    CheckField(v, "height", height_ >= 0, "expected a height of 0 or more");
  }

 private:
  friend class NavigationWorld;
  void Changed();
  Shape shape_ = Shape::Box;
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool carving_ = true;
  ObstacleRecord* record_ = nullptr;
};

}  // namespace engine
