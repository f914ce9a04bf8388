#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

/// A picture the renderer can draw: pixels held on the CPU side (RGBA, 8 bits a channel, rows
/// top to bottom), or a render target that a camera draws into. The null backend keeps render
/// targets without pixels. Change the pixels through SetPixels so the GPU copy follows.
class Texture : public Object {
 public:
  Texture() = default;
  Texture(int width, int height, bool renderTarget = false);

  int width() const { return width_; }
  int height() const { return height_; }
  bool isRenderTarget() const { return renderTarget_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Replaces the pixels (width * height * 4 bytes) and bumps the version.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  /// The pixels to change in place (a glyph atlas that grows); call PixelsChanged after.
  std::vector<uint8_t>& editablePixels() { return pixels_; }
  /// Bumps the version after changes through editablePixels, so the GPU copy follows.
  void PixelsChanged() { ++version_; }
  /// Every pixel is white and only alpha varies (a glyph atlas): the renderer may keep one
  /// channel where it would keep four.
  bool whiteWithAlpha() const { return whiteWithAlpha_; }
  void set_whiteWithAlpha(bool white) { whiteWithAlpha_ = white; }
  /// Increases with every change of size or pixels.
  uint64_t version() const { return version_; }
  /// Backend data (the GL texture), owned by the renderer.
  uint32_t backendHandle = 0;
  uint64_t backendVersion = 0;

 private:
  int width_ = 0;
  int height_ = 0;
  bool renderTarget_ = false;
  bool whiteWithAlpha_ = false;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
