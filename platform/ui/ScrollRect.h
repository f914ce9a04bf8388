#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A scroll area: dragging or the wheel moves content (a child of viewport) within the
/// viewport. Elastic lets the content be pulled past its ends and springs it back; Clamped
/// stops it there. Released with speed, the content glides on and slows down. Put a RectMask
/// on the viewport to clip what lies outside. Runs on real time.
class ScrollRect : public Component, public PointerHandler {
  HR_COMPONENT(ScrollRect)
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  /// The visible window; none: this object's rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the content takes to spring back (Elastic).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the glide speed left after one second.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel step.
  float scrollSensitivity = 60.0f;
  /// Raised with normalizedPosition whenever the content moves.
  UiEvent<Vec2> onValueChanged;

  template <class V>
  void Reflect(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
    v("onValueChanged", onValueChanged.calls);
  }

  /// Where the view lies along the content: x 0 left ... 1 right, y 0 bottom ... 1 top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  /// Canvas units per second of the gliding content.
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2{0.0f}; }
  bool isDragging() const { return dragging_; }

  int handledEvents() const override { return kDrag | kScroll; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min{0.0f}, max{0.0f};
    Vec2 size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  /// How far content must move (canvas units) to be back in bounds after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  Vec2 PointerInView(Vec2 screen) const;

  Vec2 velocity_{0.0f};
  Vec2 pointerStart_{0.0f};
  Vec2 contentStart_{0.0f};
  Vec2 previous_{0.0f};
  bool dragging_ = false;
};

}  // namespace engine
