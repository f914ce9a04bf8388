/*
 * Picks random spots around a way point.
 */
#include "actors/WayPoint.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(WayPoint, "WayPoint")

engine::Vec3 WayPoint::GetRandomPosition() const {
  engine::Vec3 offset = engine::Random::insideUnitSphere();
  // Flattened before scaling, so the spot keeps the way point's own height.
  offset.y = 0.0f;
  return offset * radius + transform()->position();
}
