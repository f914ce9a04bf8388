#pragma once

#include <string_view>

namespace engine {

/// The shape of a tween's progress over one run. Values are stored in data as these integers.
enum class Ease {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InQuart = 10,
  OutQuart = 11,
  InOutQuart = 12,
  InQuint = 13,
  OutQuint = 14,
  InOutQuint = 15,
  InExpo = 16,
  OutExpo = 17,
  InOutExpo = 18,
  InCirc = 19,
  OutCirc = 20,
  InOutCirc = 21,
  InBack = 22,
  OutBack = 23,
  InOutBack = 24,
  InElastic = 25,
  OutElastic = 26,
  InOutElastic = 27,
  InBounce = 28,
  OutBounce = 29,
  InOutBounce = 30,
};

/// The last valid Ease value, for range checks of data.
inline constexpr int kLastEase = static_cast<int>(Ease::InOutBounce);

/// Eased progress for linear progress t in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic
/// overshoot in between.
float EaseValue(Ease ease, float t);

/// The name of an ease as written above ("OutQuad").
std::string_view EaseName(Ease ease);

}  // namespace engine
