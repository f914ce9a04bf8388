#pragma once

#include <cstdint>

namespace engine {

/// Frame timing. Game (scaled) time stops while timeScale is 0; real time runs on.
/// All values are seconds. Headless runs advance a virtual clock by a fixed frame time.
class Time {
 public:
  /// Scaled seconds of this frame (or of this fixed step, inside FixedUpdate).
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Scaled seconds since start.
  static double time();
  /// Real seconds since start.
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void set_timeScale(float scale);
  /// Length of one fixed (physics) step in scaled seconds.
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float step);
  /// Frames since start; the first frame is frame 1.
  static uint64_t frameCount();
  static bool inFixedStep();
};

/// The clock state that a World advances; Time reads the current one.
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  float fixedDeltaTime = 1.0f / 60.0f;
  double fixedTime = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
