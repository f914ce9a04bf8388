#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/Pointer.h"

namespace engine {

/// A virtual joystick addressed by name: the one value game code reads for it, whatever drives
/// it. Axes run from -1 to 1, right and up positive. It is driven by
/// - a drive: an on-screen joystick widget that follows the finger (or the mouse) itself, or a
///   pilot that plays the game, hands its axes over through Drive;
/// - a drag of a finger or the mouse that starts inside its screen area (SetScreenArea): the
///   offset from the base centre over the radius;
/// - the keys and the gamepad stick bound to its name in the bindings asset (InputBindings).
/// A drive wins over a drag, a drag over keys, keys over the stick. Axes are updated once per
/// frame, before the fixed steps, and at once when a drive starts or ends.
class Joystick {
 public:
  /// Four keys that push up, left, down and right.
  struct KeyBinding {
    Key up, left, down, right;
  };
  enum class Stick { None, Left, Right };

  explicit Joystick(std::string name);

  /// The joystick of this name in the current world, made on first use (at rest until
  /// something drives it).
  static Joystick& Get(std::string_view name);
  /// Shorthands for Get(name).Horizontal() and Get(name).Vertical().
  static float GetHorizontalAxis(std::string_view name);
  static float GetVerticalAxis(std::string_view name);

  const std::string& name() const { return name_; }
  /// Right is positive.
  float Horizontal() const { return value_.x; }
  /// Up (away from the player's thumb, up the screen) is positive.
  float Vertical() const { return value_.y; }
  /// (Horizontal, Vertical), at most 1 long.
  Vec2 Direction() const { return value_; }
  /// A finger (or the mouse) holds it: a drag of its own, or a widget's drive.
  bool isDragging() const { return dragging_ || driven_; }

  /// Where the on-screen joystick is: presses inside the area [areaMin, areaMax] (screen pixels,
  /// top-left origin) start a drag; the base sits at center and the knob travels radius pixels.
  /// A floating joystick moves its base to where the press starts.
  void SetScreenArea(const Vec2& areaMin, const Vec2& areaMax, const Vec2& center, float radius,
                     bool floating = false);
  /// No screen area: drags stop and only keys and sticks drive it (the widget is hidden).
  void ClearScreenArea();
  /// For a widget that follows the finger itself, or a pilot: its axes (x right, y up, at most 1
  /// long) and whether it holds the joystick. While held, they win over everything else;
  /// released, the joystick reads its own drag, keys and stick again. Takes effect at once.
  void Drive(const Vec2& axes, bool held);
  bool hasScreenArea() const { return hasArea_; }
  /// The base centre now (where the drag started, for a floating joystick), in pixels.
  Vec2 center() const { return dragging_ ? dragCenter_ : center_; }
  float radius() const { return radius_; }
  /// Where the knob is drawn, in pixels: the centre plus the drag, at most radius away.
  Vec2 knobPosition() const;

  /// Deflections shorter than this (a fraction of the radius) read as 0.
  float deadZone = 0.05f;
  /// Bound by the input system from the bindings asset.
  std::vector<KeyBinding> keys;
  Stick stick = Stick::None;
  /// The gamepad's direction pad pushes it too.
  bool dpad = false;

  /// Advances the drag with this frame's pointers and combines it with keys and stick; called by
  /// the input system.
  void Update(std::vector<Pointer>& pointers, const Vec2& keyVector, const Vec2& stickVector);

 private:
  void StopDrag(std::vector<Pointer>& pointers);
  Vec2 OwnValue(const Vec2& keyVector, const Vec2& stickVector) const;

  std::string name_;
  Vec2 value_{0.0f};
  Vec2 ownValue_{0.0f};  // from its own drag, keys and stick, without a drive
  bool hasArea_ = false;
  Vec2 areaMin_{0.0f}, areaMax_{0.0f}, center_{0.0f};
  float radius_ = 1.0f;
  bool floating_ = false;
  bool dragging_ = false;
  int dragPointer_ = 0;
  Vec2 dragCenter_{0.0f};
  Vec2 dragOffset_{0.0f};
  bool driven_ = false;
  Vec2 drive_{0.0f};
};

}  // namespace engine
