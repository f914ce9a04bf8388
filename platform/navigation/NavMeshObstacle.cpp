/*
 * Keeps an obstacle's settings and tells NavigationWorld when they change; the hole itself is cut
 * there. OnEnable registers the obstacle, which gives it a record, and OnDisable takes the record
 * away. While there is a record, Changed marks it dirty and the hole is cut anew at the next
 * navigation tick, so several setters in one frame cost one cut. Without one, the setters only
 * store their values.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

HR_REGISTER_COMPONENT(NavMeshObstacle, "NavMeshObstacle")

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      radius_(other.radius_),
      height_(other.height_),
      carving_(other.carving_),
      carveOnlyStationary_(other.carveOnlyStationary_),
      timeToStationary_(other.timeToStationary_) {}

void NavMeshObstacle::OnEnable() {
  gameObject()->world()->GetSystem<NavigationWorld>().AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
  gameObject()->world()->GetSystem<NavigationWorld>().RemoveObstacle(this);
}

void NavMeshObstacle::Changed() {
  if (record_) gameObject()->world()->GetSystem<NavigationWorld>().ObstacleChanged(this);
}

void NavMeshObstacle::set_shape(Shape s) {
  shape_ = s;
  Changed();
}

void NavMeshObstacle::set_center(const Vec3& c) {
  center_ = c;
  Changed();
}

void NavMeshObstacle::set_size(const Vec3& s) {
  size_ = s;
  Changed();
}

void NavMeshObstacle::set_radius(float r) {
  radius_ = r;
  Changed();
}

void NavMeshObstacle::set_height(float h) {
  height_ = h;
  Changed();
}

void NavMeshObstacle::set_carving(bool value) {
  if (carving_ == value) return;
  carving_ = value;
  Changed();
}

void NavMeshObstacle::set_carveOnlyStationary(bool value) {
  if (carveOnlyStationary_ == value) return;
  carveOnlyStationary_ = value;
  Changed();
}

// Needs no Changed: NavigationWorld reads the wait afresh at each tick while the obstacle counts
// as moving. Negative seconds become 0.
void NavMeshObstacle::set_timeToStationary(float seconds) {
  timeToStationary_ = std::max(0.0f, seconds);
}

}  // namespace engine
