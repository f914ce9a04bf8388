/*
 * Counts what a frame would draw without drawing it. BeginFrame zeroes the running counts, camera
 * passes and overlays add to them, and EndFrame publishes them, so stats() shows the last finished
 * frame even while another is being counted.
 */
#include "platform/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(int, int) {
  current_ = RenderStats{};
}

void NullRenderBackend::DrawCamera(const CameraPass& pass) {
  const RenderStats s = CountPass(pass);
  current_.drawCalls += s.drawCalls;
  current_.shadowDrawCalls += s.shadowDrawCalls;
  current_.instances += s.instances;
  current_.triangles += s.triangles;
  current_.shadowTriangles += s.shadowTriangles;
  current_.cameras += s.cameras;
  current_.particles += s.particles;
}

void NullRenderBackend::DrawOverlay(const DrawList2D& overlay) {
  // One draw call for each batch, however many rectangles it holds.
  current_.drawCalls += static_cast<int>(BatchOverlay(overlay).size());
  current_.overlayRects += static_cast<int>(overlay.rects().size());
}

void NullRenderBackend::EndFrame() {
  last_ = current_;
}

bool NullRenderBackend::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
  rgba.clear();
  width = height = 0;
  return false;
}

bool NullRenderBackend::ReadTexture(const Texture&, std::vector<uint8_t>& rgba) {
  rgba.clear();
  return false;
}

}  // namespace engine
