#pragma once

#include <cstdint>

namespace Tavi {

/// Integer helpers.
class Int {
 public:
  /// Nearest integer; a value exactly halfway goes to the even integer (2.5 -> 2, 3.5 -> 4).
  static int round(float value);
  /// Largest integer not above value.
  static int floor(float value);
  static int clamp(int value, int min, int max);
  static int abs(int value);
  /// round of the base-`base` logarithm of value, computed in float.
  static int log(float value, float base);
  /// round of the base-2 logarithm of value.
  static int log2(float value);
  /// The multiple of target at or below value (for positive numbers): value - value % target.
  static int floor(int value, int target);
  static int toInt(uint8_t value) { return value; }
};

}  // namespace Tavi
