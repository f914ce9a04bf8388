#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace engine {

/// The process's one seedable random generator. A run with the same seed draws the same values.
class Random {
 public:
  static void InitState(uint32_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float value();
  /// A point inside (or on) the sphere of radius 1.
  static Vec3 insideUnitSphere();
  /// A point inside the circle of radius 1.
  static Vec2 insideUnitCircle();
  /// A colour from hue, saturation and value ranges (each in [0, 1]), alpha 1.
  static Color ColorHSV(float hueMin = 0, float hueMax = 1, float satMin = 0, float satMax = 1,
                        float valMin = 0, float valMax = 1);
  /// A fresh generator seeded from this one, e.g. for one shuffle.
  static std::mt19937 NewGenerator();
  /// The underlying engine, for std algorithms.
  static std::mt19937& engine();
};

/// HSV (each in [0, 1]) to RGB.
Color ColorFromHSV(float h, float s, float v);

}  // namespace engine
