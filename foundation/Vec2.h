#pragma once

#include "platform/core/Math.h"

namespace Tavi {

/// Helpers on 2-component vectors. Flags pick the components an operation changes.
class Vec2 {
 public:
  /// vector with each component replaced by the argument, except where the argument is NaN.
  static engine::Vec2 set(const engine::Vec2& vector, float x, float y);
  static engine::Vec2 abs(const engine::Vec2& vector, bool x, bool y);
  static engine::Vec2 neg(const engine::Vec2& vector, bool x, bool y);
  /// Flagged components rounded to the nearest integer, halves to even.
  static engine::Vec2 round(const engine::Vec2& vector, bool x, bool y);
  static engine::Vec2 floor(const engine::Vec2& vector, bool x, bool y);
  /// Linear blend with t limited to [0, 1].
  static engine::Vec2 lerp(const engine::Vec2& vector, const engine::Vec2& target, float t);
};

}  // namespace Tavi
