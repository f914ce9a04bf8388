#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Outline;
class Shadow;

/// Where a graphic draws: the overlay list, the clip rectangle of the scroll areas around it and
/// the screen pixels per canvas unit at its place.
struct UiDrawContext {
  DrawList2D* list = nullptr;
  /// Nothing outside it is drawn; empty (w <= 0) means no clip.
  ScreenRect clip;
  bool clipped = false;
  /// Screen pixels per canvas unit (vertical).
  float scale = 1.0f;
  /// Real seconds since start (blinking carets).
  double time = 0.0;

  /// Adds r with the clip applied.
  void Add(DrawRect2D r) const;
};

/// Base of everything the user interface draws (images, labels): a colour, whether it catches
/// the pointer, and the tint that the press feedback of a control lays over it. Graphics draw
/// in hierarchy order; the top-most one under the pointer receives its events.
class Graphic : public Component {
 public:
  Color color;
  /// Takes part in hit testing: the pointer stops at this element.
  bool raycastTarget = true;

  template <class V>
  void ReflectGraphic(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  /// Multiplies the colour while drawing; set by buttons and toggles for press feedback.
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  /// color times the tint.
  Color drawColor() const;

  /// Draws the graphic over rect (screen pixels).
  virtual void Draw(UiDrawContext& ctx, const ScreenRect& rect) = 0;
  /// Draws the outline effect behind the graphic: by default copies in the effect colour moved
  /// by the effect distance in eight directions.
  virtual void DrawOutline(UiDrawContext& ctx, const ScreenRect& rect, const Outline& outline);
  /// Draws the shadow effect behind the graphic (and its outline): by default one copy in the
  /// effect colour moved by the effect distance.
  virtual void DrawShadow(UiDrawContext& ctx, const ScreenRect& rect, const Shadow& shadow);

 protected:
  /// Draws the graphic's shape moved by offset pixels, in one colour (outline copies).
  virtual void DrawShape(UiDrawContext&, const ScreenRect&, Vec2 /*offset*/, Color) {}

 private:
  Color tint_;
};

/// Multiplies two colours channel by channel.
Color operator*(const Color& a, const Color& b);

}  // namespace engine
