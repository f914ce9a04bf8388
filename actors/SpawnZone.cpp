/*
 * Fills a grid of start positions row by row and hands them out from the front, each one once.
 */
#include "actors/SpawnZone.h"

#include "actors/LevelError.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(SpawnZone, "SpawnZone")

void SpawnZone::GenPath() {
  positions.clear();
  const engine::Vec3 zone = transform()->position();
  engine::Vec3 p = zone + engine::Vec3{-radius, 0.0f, radius};
  const float rightEdge = zone.x + radius;
  for (int i = 0; i < size; ++i) {
    // The step comes before the store, so the left edge itself gets no place. With the default
    // values and a zone at the origin, the first row is x = 0 and 5 at z = 5, the next x = 0 and 5
    // at z = 0.
    p += offsetX;
    positions.push_back(p);
    if (p.x >= rightEdge) {
      p = engine::Vec3{zone.x - radius + offsetZ.x, p.y + offsetZ.y, p.z + offsetZ.z};
    }
  }
}

engine::Vec3 SpawnZone::GetRandomPosition() {
  if (positions.empty()) {
    ThrowLevelError(this, "expected a start position for every contestant (the grid ran out)");
  }
  const engine::Vec3 first = positions.front();
  positions.erase(positions.begin());
  return first;
}
