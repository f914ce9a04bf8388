#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Texture;

/// One rectangle of the screen overlay, in screen pixels with the origin at the top left.
/// A texture is drawn over uv (u0, v0, u1, v1) and tinted by color; without one the rectangle is
/// flat color. alphaMask draws a one-channel coverage texture in color; distanceField draws a
/// glyph of a signed-distance atlas (Font) in color.
struct DrawRect2D {
  float x = 0, y = 0, w = 0, h = 0;
  Color color;
  const Texture* texture = nullptr;
  Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  /// Corner radius in pixels (rounded panels and buttons).
  float cornerRadius = 0.0f;
  bool alphaMask = false;
  bool distanceField = false;
  /// Distance field: screen pixels per unit of the stored value (its rise per field pixel times
  /// the screen pixels per field pixel), how far the shape grows outwards in screen pixels
  /// (outlines), and over how many screen pixels its edge fades (1: crisp; more: soft shadows).
  float fieldScale = 0.0f;
  float dilate = 0.0f;
  float softness = 1.0f;
  /// Pixels outside this rectangle are not drawn (scroll areas); w <= 0 means no clip.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

/// The 2D overlay of a frame, drawn in order after the 3D scene. The user interface fills it
/// during the Render phase, before the renderer draws it; it is cleared at every frame start.
class DrawList2D {
 public:
  void Clear() { rects_.clear(); }
  void Add(const DrawRect2D& r) { rects_.push_back(r); }
  const std::vector<DrawRect2D>& rects() const { return rects_; }

 private:
  std::vector<DrawRect2D> rects_;
};

}  // namespace engine
