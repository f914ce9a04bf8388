#pragma once

#include <string>

#include "platform/core/Math.h"

namespace engine {

/// A pointer on the screen: the mouse (with its left button) or one finger. Positions are in
/// screen pixels with the origin at the top left.
struct Pointer {
  static constexpr int kMouse = -1;
  /// kMouse, or the finger's id (0, 1, ... while it touches).
  int id = kMouse;
  Vec2 position{0.0f};
  /// Movement since the last frame, in pixels.
  Vec2 delta{0.0f};
  /// Held down now (the mouse's left button, or a finger on the glass).
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool isTouch = false;
  /// The joystick dragged by this pointer, empty if none: other controls should ignore it.
  std::string capturedBy;
};

/// What a finger did this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
