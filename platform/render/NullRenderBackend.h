#pragma once

#include "platform/render/RenderBackend.h"

namespace engine {

/// The backend of headless runs: draws nothing, holds no pixels (render textures exist but stay
/// empty), and counts the draw calls the OpenGL backend would make.
class NullRenderBackend : public RenderBackend {
 public:
  bool hasPixels() const override { return false; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void DrawCamera(const CameraPass& pass) override;
  void DrawOverlay(const DrawList2D& overlay) override;
  void EndFrame() override;
  bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool ReadTexture(const Texture& texture, std::vector<uint8_t>& rgba) override;
  RenderStats stats() const override { return last_; }

 private:
  RenderStats current_;
  RenderStats last_;
};

}  // namespace engine
