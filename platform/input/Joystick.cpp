/*
 * Merges pointer drags, key and stick vectors, and axes handed in from outside into one value per
 * joystick. Update continues or ends the current drag, may start a new one, then recomputes
 * ownValue_, which value_ takes unless a drive is held. Drive can switch value_ between updates
 * because ownValue_ is kept beside it.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace engine {

Joystick::Joystick(std::string name) : name_(std::move(name)) {}

Joystick& Joystick::Get(std::string_view name) {
  return World::Current().GetSystem<InputSystem>().joystick(name);
}

float Joystick::GetHorizontalAxis(std::string_view name) {
  return Get(name).Horizontal();
}
float Joystick::GetVerticalAxis(std::string_view name) {
  return Get(name).Vertical();
}

void Joystick::SetScreenArea(const Vec2& areaMin, const Vec2& areaMax, const Vec2& center,
                             float radius, bool floating) {
  hasArea_ = true;
  areaMin_ = glm::min(areaMin, areaMax);
  areaMax_ = glm::max(areaMin, areaMax);
  center_ = center;
  // At least 1, because OwnValue divides by it.
  radius_ = std::max(radius, 1.0f);
  floating_ = floating;
}

void Joystick::ClearScreenArea() {
  // A drag in progress ends at the next Update, which also frees its pointer.
  hasArea_ = false;
}

void Joystick::Drive(const Vec2& axes, bool held) {
  driven_ = held;
  const float length = glm::length(axes);
  // Only input that is too long is scaled: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays as it
  // is.
  drive_ = length > 1.0f ? axes / length : axes;
  value_ = held ? drive_ : ownValue_;
}

Vec2 Joystick::knobPosition() const {
  if (!dragging_) return center_;
  Vec2 offset = dragOffset_;
  const float length = glm::length(offset);
  if (length > radius_) offset *= radius_ / length;
  return dragCenter_ + offset;
}

void Joystick::StopDrag(std::vector<Pointer>& pointers) {
  for (Pointer& p : pointers) {
    if (p.id == dragPointer_ && p.capturedBy == name_) p.capturedBy.clear();
  }
  dragging_ = false;
  dragOffset_ = Vec2(0.0f);
}

void Joystick::Update(std::vector<Pointer>& pointers, const Vec2& keyVector,
                      const Vec2& stickVector) {
  if (dragging_) {
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [this](const Pointer& p) { return p.id == dragPointer_; });
    if (!hasArea_ || it == pointers.end() || !it->down) {
      StopDrag(pointers);
    } else {
      dragOffset_ = it->position - dragCenter_;
    }
  }
  if (!dragging_ && hasArea_) {
    for (Pointer& p : pointers) {
      // Needs a fresh, unclaimed press, so a finger sliding into the area starts nothing, and
      // where areas overlap the joystick updated first gets it.
      if (!p.pressedThisFrame || !p.down || !p.capturedBy.empty()) continue;
      const bool inside = p.position.x >= areaMin_.x && p.position.x <= areaMax_.x &&
                          p.position.y >= areaMin_.y && p.position.y <= areaMax_.y;
      if (!inside) continue;
      dragging_ = true;
      dragPointer_ = p.id;
      p.capturedBy = name_;
      // With a fixed base at (200, 200), a press at (230, 200) starts 30 pixels deflected; a
      // floating base starts at zero.
      dragCenter_ = floating_ ? p.position : center_;
      dragOffset_ = p.position - dragCenter_;
      break;
    }
  }
  ownValue_ = OwnValue(keyVector, stickVector);
  value_ = driven_ ? drive_ : ownValue_;
}

Vec2 Joystick::OwnValue(const Vec2& keyVector, const Vec2& stickVector) const {
  if (!dragging_) return glm::length(keyVector) > 0.0f ? keyVector : stickVector;
  // Screen y grows downwards; the joystick's up is positive.
  Vec2 v{dragOffset_.x / radius_, -dragOffset_.y / radius_};
  const float length = glm::length(v);
  if (length > 1.0f) v /= length;
  // With radius 100, a 3 pixel drag has length 0.03 and reads as 0 under the default dead zone.
  return length < deadZone ? Vec2(0.0f) : v;
}

}  // namespace engine
