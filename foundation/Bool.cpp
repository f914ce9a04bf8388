/*
 * Compares colours channel by channel at a chosen coarseness and tests distance in the x-y plane.
 */
#include "foundation/Bool.h"

#include <cmath>

namespace Tavi {

namespace {
bool SameIntegerPart(float x, float y, float accuracy) {
  // Truncates rather than rounds: at accuracy 10, 0.31 and 0.39 both give 3 and match, while 0.39
  // and 0.41 differ.
  return std::trunc(x * accuracy) == std::trunc(y * accuracy);
}
}  // namespace

bool Bool::ColorCompare(const engine::Color& a, const engine::Color& b, float accuracy) {
  return SameIntegerPart(a.r, b.r, accuracy) && SameIntegerPart(a.g, b.g, accuracy) &&
         SameIntegerPart(a.b, b.b, accuracy) && SameIntegerPart(a.a, b.a, accuracy);
}

bool Bool::insideCircle(float radius, const engine::Vec3& from, const engine::Vec3& to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // Strictly less, so a point exactly on the circle is outside.
  return std::sqrt(dx * dx + dy * dy) < radius;
}

}  // namespace Tavi
