/*
 * Stateless float math on top of the C library. The power and logarithm members that return int
 * finish through Int::round, so an exact half goes to the even integer.
 */
#include "foundation/Float.h"

#include <cfloat>
#include <cmath>

#include "foundation/Int.h"

namespace Tavi {

float Float::abs(float value) {
  return std::fabs(value);
}
float Float::sqrt(float value) {
  return std::sqrt(value);
}
float Float::ceil(float value) {
  return std::ceil(value);
}

float Float::pow(float value, int p) {
  return static_cast<float>(std::pow(static_cast<double>(value), p));
}

int Float::pow(float value, float p) {
  return Int::round(std::pow(value, p));
}

// A NaN fails both comparisons and comes back unchanged.
float Float::clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Float::distance(float from, float to) {
  return std::fabs(to - from);
}

float Float::log(float value, float base) {
  return static_cast<float>(std::log(static_cast<double>(value)) /
                            std::log(static_cast<double>(base)));
}

int Float::log2(float value) {
  return Int::round(std::log2(value));
}

// Dropping the signed remainder moves the value toward zero: with target 5, 7 gives 5 and -7 gives
// -5.
float Float::floor(float value, float target) {
  return value - std::fmod(value, target);
}

float Float::roundTo(float value, float step) {
  if (step == 0.0f) return value;
  const float remainder = std::fmod(value, step);
  // Without this exit a multiple would move up a whole step: 10 with step 5 would give 15.
  if (remainder == 0.0f) return value;
  return value - remainder + step;
}

int Float::roundTo(int value, int step) {
  if (step == 0) return value;
  const int remainder = value % step;
  if (remainder == 0) return value;
  return value - remainder + step;
}

float Float::toFloat(double value) {
  // Limited before the cast, because converting a finite double outside float's range is
  // undefined; an infinity becomes the matching limit.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

double Float::Lerp(const void*, double a, double b, double t) {
  const double limited = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return a * (1.0 - limited) + b * limited;
}

}  // namespace Tavi
