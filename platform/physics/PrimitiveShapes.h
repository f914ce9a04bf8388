#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// The collision outlines of the engine's named primitives at unit size, as point clouds whose
/// convex hull is the shape (docs/data-formats/physics.md gives every size):
/// "cube" (1 m a side), "sphere" (diameter 1), "capsule" (radius 0.5, height 2 along Y),
/// "cylinder" (radius 0.5, height 2), "cone" (base radius 0.5 at y -0.5, apex at y 0.5),
/// "hexagonalPrism" (corner radius 0.5, corners on the X axis, height 1), "torus" (outer radius
/// 0.5, tube radius 0.15, flat in XZ; its hull is a disc), "plane" (10 by 10 in XZ, facing +Y)
/// and "quad" (1 by 1 in XY, facing -Z); plane and quad are slabs 0.1 thick behind their face.
class PrimitiveShapes {
 public:
  /// The points of the named primitive, or null if there is no such primitive.
  static const std::vector<Vec3>* Find(std::string_view name);
  /// Every name, for messages.
  static std::string NameList();
};

}  // namespace engine
