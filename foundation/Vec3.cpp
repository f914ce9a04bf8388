/*
 * The three-component counterpart of the Vec2 helpers, with a clamp added. Each result is built
 * component by component into a new vector, and unflagged components pass through untouched.
 */
#include "foundation/Vec3.h"

#include <cmath>

#include "foundation/Float.h"
#include "foundation/Int.h"

namespace Tavi {

namespace {
// NaN never compares equal to anything, itself included, so the test has to be isnan and not a
// comparison.
float Keep(float old, float replacement) {
  return std::isnan(replacement) ? old : replacement;
}
float Rounded(float v) {
  return static_cast<float>(Int::round(v));
}
}  // namespace

engine::Vec3 Vec3::set(const engine::Vec3& v, float x, float y, float z) {
  return {Keep(v.x, x), Keep(v.y, y), Keep(v.z, z)};
}

engine::Vec3 Vec3::abs(const engine::Vec3& v, bool x, bool y, bool z) {
  return {x ? std::fabs(v.x) : v.x, y ? std::fabs(v.y) : v.y, z ? std::fabs(v.z) : v.z};
}

engine::Vec3 Vec3::round(const engine::Vec3& v, bool x, bool y, bool z) {
  return {x ? Rounded(v.x) : v.x, y ? Rounded(v.y) : v.y, z ? Rounded(v.z) : v.z};
}

engine::Vec3 Vec3::floor(const engine::Vec3& v, bool x, bool y, bool z) {
  return {x ? std::floor(v.x) : v.x, y ? std::floor(v.y) : v.y, z ? std::floor(v.z) : v.z};
}

engine::Vec3 Vec3::lerp(const engine::Vec3& vector, const engine::Vec3& target, float t) {
  // Without the limit, t outside 0 to 1 would run past vector or target.
  const float k = engine::Clamp01(t);
  return vector + (target - vector) * k;
}

// Each axis has its own range: (5, -1, 2) between (0, 0, 0) and (3, 3, 3) becomes (3, 0, 2).
engine::Vec3 Vec3::clamp(const engine::Vec3& v, const engine::Vec3& min, const engine::Vec3& max) {
  return {Float::clamp(v.x, min.x, max.x), Float::clamp(v.y, min.y, max.y),
          Float::clamp(v.z, min.z, max.z)};
}

}  // namespace Tavi
