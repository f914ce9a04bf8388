#pragma once

#include "platform/core/Math.h"

/// What a bot needs of a vanishing floor layer: a place to run to that still has a tile under
/// it. The hexagon floor's layer component implements it.
class IHexLayer {
 public:
  virtual ~IHexLayer() = default;
  /// A random point (world, metres) over a tile of the layer that still stands, at the tile's
  /// height; the zero vector once no tile is left. c, the asking bot's position, may be ignored.
  virtual engine::Vec3 GetWalkablePosition(const engine::Vec3& c) = 0;
};
