#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

/// A picture (sprite) tinted by its colour, or a flat colour without one; rounded corners make
/// the panels and buttons of a phone game.
class Image : public Graphic {
  HR_COMPONENT(Image)
  Ref<Sprite> sprite;
  /// Corner radius in canvas units (at most half the shorter side).
  float cornerRadius = 0.0f;
  /// Fit the picture inside the rectangle keeping its proportions, centred.
  bool preserveAspect = false;

  template <class V>
  void Reflect(V& v) {
    v("sprite", sprite);
    ReflectGraphic(v);
    v("cornerRadius", cornerRadius);
    v("preserveAspect", preserveAspect);
  }

  void Draw(UiDrawContext& ctx, const ScreenRect& rect) override;
  /// A rounded ring the outline's thickness wide around the image.
  void DrawOutline(UiDrawContext& ctx, const ScreenRect& rect, const Outline& outline) override;

 private:
  ScreenRect Fitted(const ScreenRect& rect) const;
};

}  // namespace engine
