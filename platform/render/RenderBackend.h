#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class Texture;

/// Where frames are drawn: the OpenGL backend (a window's context) or the null backend of
/// headless runs, which draws nothing and holds no pixels but counts what it would draw.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// True if frames become pixels (screenshots and read-backs work).
  virtual bool hasPixels() const = 0;
  /// Starts a frame for a screen of width x height pixels.
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  virtual void DrawCamera(const CameraPass& pass) = 0;
  /// Draws the overlay over the screen, rectangles in order.
  virtual void DrawOverlay(const DrawList2D& overlay) = 0;
  /// Finishes the frame: the picture is ready to be shown.
  virtual void EndFrame() = 0;
  /// The last frame's screen picture, RGBA rows top to bottom.
  virtual bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  /// A render texture's picture, RGBA rows top to bottom.
  virtual bool ReadTexture(const Texture& texture, std::vector<uint8_t>& rgba) = 0;
  /// Figures of the last finished frame.
  virtual RenderStats stats() const = 0;
};

}  // namespace engine
