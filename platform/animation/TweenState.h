#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/animation/Ease.h"
#include "platform/animation/Tween.h"
#include "platform/core/Object.h"

namespace engine {

/// One tween as the TweenSystem runs it: up to four float components read from and written to
/// the tweened property, the settings chained on its handle, and its progress. Not for game
/// code: game code holds a Tween handle.
struct TweenState {
  using Values = std::array<float, 4>;

  // What is tweened.
  Ref<Object> target;  // checked before every step when targeted
  bool targeted = false;
  int components = 1;
  bool isRotation = false;  // components are a quaternion (x, y, z, w), turned the shortest way
  std::function<void(Values&)> read;
  std::function<void(const Values&)> write;
  Values endValue{};  // the end, or the change when relative

  // Settings.
  float duration = 0.0f;  // seconds per run, or speed when speedBased
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool speedBased = false;
  bool relative = false;
  bool realTime = false;
  bool paused = false;
  bool hasStartValue = false;
  Values startOverride{};
  double startProgress = 0.0;
  std::function<void()> onComplete;

  // Progress.
  uint64_t createdFrame = 0;
  double elapsed = 0.0;  // seconds on the tween's clock since creation
  bool started = false;
  bool finished = false;
  float runDuration = 0.0f;  // seconds of one run, fixed at start
  Values from{};
  Values to{};
  float appliedEase = 0.0f;  // eased progress last written (relative tweens add the difference)
};

}  // namespace engine
