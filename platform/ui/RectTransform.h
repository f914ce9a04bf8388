#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// A rectangle on the screen in pixels, origin at the top left, y growing downwards (the frame
/// of pointer positions and of the 2D overlay).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  ScreenRect Intersect(const ScreenRect& o) const;
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// The rectangle of a user-interface element, beside its object's Transform. Layout works in
/// canvas units with y up, as in most game UI tools: the anchors are fractions of the parent's
/// rectangle ((0, 0) its bottom left, (1, 1) its top right), the pivot a fraction of this one;
/// anchoredPosition places the pivot relative to the anchor point and sizeDelta is the size
/// beyond the anchors' span. With anchorMin == anchorMax the size is sizeDelta; with anchors
/// (0, 0)-(1, 1) and sizeDelta 0 the element fills its parent.
///
/// The layout pass (UiSystem) writes the pivot's position into the Transform's local position,
/// so a Transform moved by code (a tween, a re-parent keeping the world position) moves the
/// element: the difference is added to anchoredPosition. The Transform's local scale scales the
/// element and its children around the pivot; its rotation is not applied on screen.
class RectTransform : public Component {
  HR_COMPONENT(RectTransform)
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Canvas units from the anchor point to the pivot.
  Vec2 anchoredPosition{0.0f, 0.0f};
  /// Canvas units added to the anchors' span.
  Vec2 sizeDelta{100.0f, 100.0f};

  template <class V>
  void Reflect(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }

  /// The rectangle in own canvas units relative to the pivot: (x, y) its bottom left corner,
  /// (z, w) its width and height. Computed now from the parents' current values.
  Vec4 rect() const;
  Vec2 size() const { return {rect().z, rect().w}; }
  /// Sets anchors to one point and the size to width x height canvas units.
  void SetSize(Vec2 size);

  /// Where the last layout pass put the element on the screen (top-left pixels).
  ScreenRect screenRect() const;
  /// Screen pixels per canvas unit of this element (the canvas scale times the local scales).
  Vec2 screenScale() const { return screenScale_; }
  /// The pivot in screen pixels with the origin at the bottom left and y up: the element's
  /// "world position" on an overlay canvas (higher on the screen is larger y).
  Vec2 worldPosition() const;
  /// A screen point (top-left pixels) in this element's canvas units relative to its pivot.
  Vec2 ScreenToLocal(Vec2 screenPoint) const;
  /// Laid out at least once since it came to be.
  bool laidOut() const { return laidOut_; }

  // Layout pass (UiSystem); not for game code.
  void SetLayout(const Vec4& rect, Vec2 screenPivot, Vec2 screenScale, float screenHeight);
  /// Takes a move of the Transform made by code into anchoredPosition.
  void AbsorbTransformMove();
  void WriteTransformPosition(Vec2 localPivot);
  /// Extra scale around the pivot for press feedback, on top of the Transform's local scale.
  float feedbackScale = 1.0f;

 private:
  Vec4 rect_{0.0f};
  Vec2 screenPivot_{0.0f};
  Vec2 screenScale_{1.0f};
  float screenHeight_ = 0.0f;
  Vec2 written_{0.0f};
  bool laidOut_ = false;
};

}  // namespace engine
