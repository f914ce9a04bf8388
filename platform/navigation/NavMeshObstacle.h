#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {

struct ObstacleRecord;

/// A hole in the navmesh while enabled and carving: agents route around it. A box (size along
/// the object's axes, turned with the object about Y) or an upright cylinder (radius and
/// height); both around center (local metres) and scaled with the object. The hole is grown by
/// the agent radius. Moving the object by more than 0.1 m (or turning it by more than 1°) moves
/// the hole; with carveOnlyStationary (the default) a moving obstacle cuts no hole at all, and
/// cuts it again once it has stood still for timeToStationary seconds: re-cutting the navmesh
/// every frame under a sweeping arm costs far more than the bots gain from it.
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
  /// Cuts its hole only while it stands still (see the class comment).
  bool carveOnlyStationary() const { return carveOnlyStationary_; }
  void set_carveOnlyStationary(bool value);
  /// Seconds (game time) an obstacle must stand still before it cuts its hole again.
  float timeToStationary() const { return timeToStationary_; }
  void set_timeToStationary(float seconds);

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
    v("carveOnlyStationary", carveOnlyStationary_);
    v("timeToStationary", timeToStationary_);
    CheckField(v, "shape", shape_ == Shape::Cylinder || shape_ == Shape::Box,
               "expected 0 (cylinder) or 1 (box)");
    CheckField(v, "size", size_.x >= 0 && size_.y >= 0 && size_.z >= 0,
               "expected a size of no negative component");
    CheckField(v, "radius", radius_ >= 0, "expected a radius of 0 or more");
    CheckField(v, "height", height_ >= 0, "expected a height of 0 or more");
    CheckField(v, "timeToStationary", timeToStationary_ >= 0, "expected 0 seconds or more");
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
  bool carveOnlyStationary_ = true;
  float timeToStationary_ = 0.5f;
  ObstacleRecord* record_ = nullptr;
};

}  // namespace engine
