#pragma once

namespace Tavi {

/// Float helpers.
class Float {
 public:
  static float abs(float value);
  static float sqrt(float value);
  static float ceil(float value);
  /// value raised to the whole power p.
  static float pow(float value, int p);
  /// Int::round of value raised to p.
  static int pow(float value, float p);
  static float clamp(float value, float min, float max);
  /// |to - from|.
  static float distance(float from, float to);
  /// Base-`base` logarithm.
  static float log(float value, float base);
  /// Int::round of the base-2 logarithm.
  static int log2(float value);
  /// value - (value mod target), the remainder taking the sign of value.
  static float floor(float value, float target);
  /// value when step is 0 or value is a multiple of step, else the next multiple of step above
  /// value (for positive numbers): 7 -> 10 and 10 -> 10 for a step of 5.
  static float roundTo(float value, float step);
  static int roundTo(int value, int step);
  /// The value as float, limited to +-3.4028235e38.
  static float toFloat(double value);
  /// a*(1 - t) + b*t in double precision with t limited to [0, 1]; owner is not used.
  static double Lerp(const void* owner, double a, double b, double t);
};

}  // namespace Tavi
