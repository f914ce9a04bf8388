#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// A texture drawn as it is: a camera's render texture (thumbnails, portraits) or a picture
/// file, over a rectangle of its texture coordinates.
class RawImage : public Graphic {
  HR_COMPONENT(RawImage)
  Ref<Texture> texture;
  /// The part of the texture shown: x, y, width, height in texture coordinates (v down).
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Corner radius in canvas units.
  float cornerRadius = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("texture", texture);
    ReflectGraphic(v);
    v("uvRect", uvRect);
    v("cornerRadius", cornerRadius);
  }

  void Draw(UiDrawContext& ctx, const ScreenRect& rect) override;
};

}  // namespace engine
