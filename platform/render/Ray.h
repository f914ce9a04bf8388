#pragma once

#include "platform/core/Math.h"

namespace engine {

/// A half line from origin along direction (unit length), in world space.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  /// The point distance metres along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
