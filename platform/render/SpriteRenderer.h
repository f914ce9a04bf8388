#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class MeshRenderer;
class Sprite;

/// Draws a picture in the world: the sprite fills the object's 1 x 1 quad in its XY plane,
/// facing -Z (towards a camera looking along +Z), unlit and blended by its alpha, so scale the
/// object to size it. It draws through a quad MeshFilter and a MeshRenderer on the same object,
/// made when the renderer wakes if the object has none; enabling and disabling this component
/// shows and hides the picture. Without a sprite nothing is drawn.
///
///   { "type": "SpriteRenderer", "sprite": { "asset": "pictures/coin.png" },
///     "color": [1, 1, 1, 1] }
class SpriteRenderer : public Component {
  HR_COMPONENT(SpriteRenderer)

  /// Multiplied with the picture (alpha too).
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Mirror the picture left to right, or top to bottom.
  bool flipX = false;
  bool flipY = false;

  template <class V>
  void Reflect(V& v) {
    v("sprite", sprite_);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
  }

  Sprite* sprite() const { return sprite_.get(); }
  /// Shows picture from the next drawn frame on (null hides it).
  void set_sprite(Sprite* picture);
  /// Pushes color and the flips to the quad's material after changing them.
  void Refresh();
  /// The renderer drawing the quad (null before the component wakes).
  MeshRenderer* quad() const { return quad_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Sprite> sprite_;
  Ref<MeshRenderer> quad_;
};

}  // namespace engine
