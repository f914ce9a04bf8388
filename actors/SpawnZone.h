#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/JsonFieldReader.h"

/// The start grid of a level: an ordered list of start positions, stored with the level. The
/// spawner takes them front to back; the shuffle of the contestants makes the start order.
class SpawnZone : public engine::Component {
  HR_COMPONENT(SpawnZone)

  /// Half width of the grid and start offset of its first row (metres).
  float radius = 5.0f;
  /// The start positions (world, metres), in order. Made by GenPath when the level is authored.
  std::vector<engine::Vec3> positions;
  /// Step between neighbours in a row.
  engine::Vec3 offsetX{5.0f, 0.0f, 0.0f};
  /// Step from one row to the next.
  engine::Vec3 offsetZ{0.0f, 0.0f, -5.0f};

  /// Number of positions GenPath makes.
  static constexpr int size = 32;

  template <class V>
  void Reflect(V& v) {
    v("radius", radius);
    v("positions", positions);
    v("offsetX", offsetX);
    v("offsetZ", offsetZ);
    engine::CheckField(v, "radius", radius >= 0.0f, "expected a radius of 0 or more (metres)");
  }

  /// Authoring tool: refills positions with size positions in rows from the zone's position:
  /// the first row radius ahead (+z) of it, each row stepping offsetX from the left edge
  /// (x − radius) until it reaches the right edge (x + radius), the next row offsetZ further.
  void GenPath();
  /// The next start position, removed from the list. An empty list is a level error (the grid
  /// holds fewer places than the level has contestants): ContentError.
  engine::Vec3 GetRandomPosition();
};
