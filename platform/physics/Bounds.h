#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace engine {

/// An axis-aligned box in world space (metres): a centre and the half size along each axis.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};

  Bounds() = default;
  /// A box of the given full size around center.
  Bounds(const Vec3& centre, const Vec3& size) : center(centre), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, max - min};
  }

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }

  /// Grows the box to take in point.
  void Encapsulate(const Vec3& point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
  }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  bool Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  /// The point of the box nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace engine
