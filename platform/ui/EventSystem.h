#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Component;
class GameObject;
class Graphic;

/// Routes pointer, wheel, text and key events to the user interface. Events are queued by the
/// input layer (windowed runs) or by tests (headless) and handled at the start of the next
/// frame, after the input system (priority 10 against input's 0), before any Update sees the
/// frame: a press goes to the nearest press handler on or above the top-most graphic under the
/// pointer, a drag past dragThreshold pixels to the nearest drag handler (which then takes the
/// gesture: no click follows), the wheel to the nearest scroll handler, text and editing keys to
/// the selected element. Several pointers (fingers) are followed independently.
class EventSystem : public EngineSystem {
 public:
  int priority() const override { return 10; }
  void BeginFrame() override { ProcessEvents(); }

  /// Queue a pointer event (screen pixels, top-left origin, y down); pointerId 0 is the mouse.
  void PointerDown(Vec2 position, int pointerId = 0);
  void PointerMove(Vec2 position, int pointerId = 0);
  void PointerUp(Vec2 position, int pointerId = 0);
  /// Wheel steps at the mouse position (y > 0 scrolls up).
  void Wheel(Vec2 steps);
  /// Typed text, UTF-8, for the selected input field.
  void Text(std::string utf8);
  void Key(UiKey key);
  /// A down, then an up, at one point: a tap.
  void Tap(Vec2 position, int pointerId = 0);

  /// Handles the queued events now (the start of each frame does it).
  void ProcessEvents();

  /// The element taking text and keys (an input field), or null.
  Component* selected() const { return selected_.get(); }
  /// Moves the selection (deselecting the old element, selecting the new one).
  void SetSelected(Component* component);
  /// An element that takes typed text is selected (the input layer may start text input or
  /// show a keyboard).
  bool wantsTextInput() const { return selected() != nullptr; }

  /// A user-interface element catches the pointer at position.
  bool IsPointerOverUI(Vec2 position);
  /// The same at the mouse's (or first finger's) last known position.
  bool IsPointerOverUI() { return IsPointerOverUI(pointerPosition_); }
  /// Every graphic catching the pointer at position, top-most first.
  std::vector<Graphic*> RaycastAll(Vec2 position);
  Vec2 pointerPosition() const { return pointerPosition_; }
  /// Pixels a pressed pointer must move before a drag starts.
  float dragThreshold = 10.0f;

 private:
  struct Event {
    enum Kind { Down, Move, Up, Wheel, Text, Key } kind;
    int pointerId = 0;
    Vec2 position{0.0f};
    std::string text;
    UiKey key = UiKey::Enter;
  };
  struct Pointer {
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Ref<Component> press;
    Ref<Component> drag;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  void Dispatch(const Event& e);
  void HandleDown(const Event& e);
  void HandleMove(const Event& e);
  void HandleUp(const Event& e);
  GameObject* ObjectAt(Vec2 position);
  static Component* FindHandler(GameObject* object, int kind);
  static PointerHandler* AsHandler(const Ref<Component>& component);

  std::vector<Event> queue_;
  std::map<int, Pointer> pointers_;
  Ref<Component> selected_;
  Vec2 pointerPosition_{0.0f};
};

}  // namespace engine
