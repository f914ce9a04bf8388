#pragma once

namespace engine {

/// The mouse cursor of the window.
class Cursor {
 public:
  static bool visible();
  /// Shows or hides the cursor over the window (from the next frame on).
  static void set_visible(bool visible);
};

}  // namespace engine
