#pragma once

namespace engine {

/// The size of the game's screen (the window's drawable area, or the headless default of a
/// 540 x 960 portrait phone) in pixels.
class Screen {
 public:
  static int width();
  static int height();
  /// Pixels per inch as the platform reports it (96 when unknown).
  static float dpi();
  /// Set by the window (and by tests that need another size).
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
