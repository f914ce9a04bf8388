#pragma once

#include "platform/core/Math.h"

namespace engine {

/// One pointer event as the user interface hands it to its handlers. Positions are screen
/// pixels with the origin at the top left and y down (as the window reports them).
struct PointerEvent {
  /// 0 for the mouse and the first finger, one id per further finger.
  int pointerId = 0;
  Vec2 position{0.0f};
  /// Movement since the last event of this pointer, in screen pixels.
  Vec2 delta{0.0f};
  /// Where this pointer went down.
  Vec2 pressPosition{0.0f};
  /// Wheel steps: y > 0 when the wheel turns away from the user (scrolls up), x > 0 right.
  Vec2 scrollDelta{0.0f};
};

}  // namespace engine
