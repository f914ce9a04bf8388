#pragma once

#include <string_view>

#include "platform/ui/PointerEvent.h"

namespace engine {

/// Keys that edit text in a selected input field.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

/// The events a user-interface component takes, mixed into the component's class. The event
/// system finds the top-most element under the pointer and hands each event to the nearest
/// component, on that element or its ancestors, that takes that kind of event: a press inside a
/// button inside a scroll area goes to the button, a drag to the scroll area.
class PointerHandler {
 public:
  enum Kinds : int {
    kPress = 1,   // down, up and click
    kDrag = 2,    // begin, move and end of a drag
    kScroll = 4,  // the wheel
    kSelect = 8,  // keeps the selection: text input and editing keys
  };
  virtual ~PointerHandler() = default;
  /// Which kinds of event this component takes (a combination of Kinds).
  virtual int handledEvents() const = 0;
  /// Drags start as soon as the pointer moves (joysticks) instead of after a few pixels.
  virtual bool dragStartsAtOnce() const { return false; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Down and up on this same component, without a drag taken by another one in between.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  /// Typed text (UTF-8) while selected.
  virtual void OnTextInput(std::string_view) {}
  virtual void OnKey(UiKey) {}
};

}  // namespace engine
