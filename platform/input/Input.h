#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/Pointer.h"

namespace engine {

/// What the player does with keyboard, mouse, touch screen and gamepad this frame, read by game
/// code (the current world's input system). Input is read once per frame, before the fixed
/// steps. Screen positions are in pixels with the origin at the top left.
/// The gamepad's A (south) button counts as the Space key, so it jumps.
class Input {
 public:
  /// Held down now.
  static bool GetKey(Key key);
  /// Went down this frame.
  static bool GetKeyDown(Key key);
  /// Went up this frame.
  static bool GetKeyUp(Key key);
  /// Some key went down this frame.
  static bool anyKeyDown();
  /// The key bound to the named action (the bindings asset's "actions") went down this frame;
  /// false for an action bound to no key.
  static bool GetActionDown(std::string_view action);

  /// Mouse position in pixels.
  static Vec2 mousePosition();
  /// Button 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Wheel movement this frame (y positive away from the player).
  static Vec2 mouseScrollDelta();

  /// Fingers on the screen this frame (including those lifted this frame).
  static int touchCount();
  static Touch GetTouch(int index);

  /// The mouse (once seen) and every finger: what the user interface and joysticks follow.
  static const std::vector<Pointer>& pointers();

  /// Text typed this frame (UTF-8).
  static const std::string& inputString();
};

}  // namespace engine
