/*
 * Stateless integer helpers; both logarithms finish through round and so share its handling of
 * halves.
 */
#include "foundation/Int.h"

#include <cmath>
#include <cstdlib>

namespace Tavi {

int Int::round(float value) {
  // Explicit halves-to-even, so the result does not depend on the FPU rounding mode.
  const float down = std::floor(value);
  const float diff = value - down;
  float result = down;
  if (diff > 0.5f) {
    result = down + 1.0f;
  } else if (diff == 0.5f) {
    // The even neighbour has no remainder by 2: 2.5 has down 2 and stays 2, 3.5 has down 3 and
    // becomes 4, -2.5 has down -3 and becomes -2.
    result = std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
  }
  return static_cast<int>(result);
}

int Int::floor(float value) {
  return static_cast<int>(std::floor(value));
}

int Int::clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Int::abs(int value) {
  return std::abs(value);
}

int Int::log(float value, float base) {
  return round(std::log(value) / std::log(base));
}

int Int::log2(float value) {
  return round(std::log2(value));
}

// target must not be 0, since integer remainder by zero is undefined.
int Int::floor(int value, int target) {
  return value - value % target;
}

}  // namespace Tavi
