#pragma once

#include "platform/core/Math.h"

namespace Tavi {

/// Helpers on 3-component vectors. Flags pick the components an operation changes.
class Vec3 {
 public:
  /// vector with each component replaced by the argument, except where the argument is NaN.
  static engine::Vec3 set(const engine::Vec3& vector, float x, float y, float z);
  static engine::Vec3 abs(const engine::Vec3& vector, bool x, bool y, bool z);
  /// Flagged components rounded to the nearest integer, halves to even.
  static engine::Vec3 round(const engine::Vec3& vector, bool x, bool y, bool z);
  static engine::Vec3 floor(const engine::Vec3& vector, bool x, bool y, bool z);
  /// Linear blend with t limited to [0, 1].
  static engine::Vec3 lerp(const engine::Vec3& vector, const engine::Vec3& target, float t);
  /// Each component clamped between the components of min and max.
  static engine::Vec3 clamp(const engine::Vec3& vector, const engine::Vec3& min,
                            const engine::Vec3& max);
};

}  // namespace Tavi
