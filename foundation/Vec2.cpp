/*
 * Works on each component by itself and returns a new vector; the arguments stay unchanged. An
 * unflagged component is passed through as it is, so neg of (1, 2) with only x flagged gives (-1,
 * 2).
 */
#include "foundation/Vec2.h"

#include <cmath>

#include "foundation/Int.h"

namespace Tavi {

engine::Vec2 Vec2::set(const engine::Vec2& vector, float x, float y) {
  // NaN is the mark for "keep", which leaves every ordinary number, 0 included, usable as a new
  // value.
  return {std::isnan(x) ? vector.x : x, std::isnan(y) ? vector.y : y};
}

engine::Vec2 Vec2::abs(const engine::Vec2& v, bool x, bool y) {
  return {x ? std::fabs(v.x) : v.x, y ? std::fabs(v.y) : v.y};
}

engine::Vec2 Vec2::neg(const engine::Vec2& v, bool x, bool y) {
  return {x ? -v.x : v.x, y ? -v.y : v.y};
}

engine::Vec2 Vec2::round(const engine::Vec2& v, bool x, bool y) {
  return {x ? static_cast<float>(Int::round(v.x)) : v.x,
          y ? static_cast<float>(Int::round(v.y)) : v.y};
}

engine::Vec2 Vec2::floor(const engine::Vec2& v, bool x, bool y) {
  // Goes towards negative infinity, not towards zero: -1.5 becomes -2.
  return {x ? std::floor(v.x) : v.x, y ? std::floor(v.y) : v.y};
}

engine::Vec2 Vec2::lerp(const engine::Vec2& vector, const engine::Vec2& target, float t) {
  // Limiting t keeps the result between the two ends: t = 1.5 acts as 1 and gives target.
  const float k = engine::Clamp01(t);
  return vector + (target - vector) * k;
}

}  // namespace Tavi
