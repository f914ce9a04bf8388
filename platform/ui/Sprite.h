#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace engine {

/// A picture for images: a texture, or a rectangle of one (an atlas entry). Pictures named in
/// data ({"asset": "pictures/coin.png"}) cover their whole PNG file.
class Sprite : public Object {
 public:
  Sprite() = default;
  /// rect in texture pixels from the top left; zero width means the whole texture.
  Sprite(Texture* texture, Vec4 rect = Vec4{0.0f});

  Texture* texture() const { return texture_.get(); }
  /// x, y, width, height in texture pixels from the top left.
  Vec4 textureRect() const;
  /// The rectangle as texture coordinates (u0, v0, u1, v1), v down.
  Vec4 uv() const;
  /// Width over height (1 without a texture).
  float aspect() const;

 private:
  Ref<Texture> texture_;
  Vec4 rect_{0.0f};
};

}  // namespace engine
