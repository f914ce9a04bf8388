#include "platform/render/RenderFrame.h"

#include "platform/render/Mesh.h"

namespace engine {

std::vector<OverlayBatch> BatchOverlay(const DrawList2D& list) {
  std::vector<OverlayBatch> out;
  const auto& rects = list.rects();
  for (uint32_t i = 0; i < rects.size(); ++i) {
    const DrawRect2D& r = rects[i];
    // The mode and whether a rectangle samples at all go with each rectangle: only the bound
    // texture splits a run, and a plain rectangle (no texture) joins any run, so a label's
    // panel and its glyphs are one draw.
    if (!out.empty() && (!r.texture || !out.back().texture || out.back().texture == r.texture)) {
      if (!out.back().texture) out.back().texture = r.texture;
      ++out.back().count;
      continue;
    }
    out.push_back({r.texture, i, 1});
  }
  return out;
}

RenderStats CountPass(const CameraPass& pass) {
  RenderStats s;
  s.cameras = 1;
  auto add = [&s](const std::vector<DrawBatch>& batches) {
    for (const DrawBatch& b : batches) {
      ++s.drawCalls;
      s.instances += static_cast<int>(b.count);
      s.triangles += static_cast<long>(b.mesh->indices.size() / 3) * b.count;
    }
  };
  if (pass.lighting.shadows) {
    s.shadowDrawCalls = static_cast<int>(pass.shadowCasters.size());
    s.drawCalls += s.shadowDrawCalls;
    for (const DrawBatch& b : pass.shadowCasters)
      s.shadowTriangles += static_cast<long>(b.mesh->indices.size() / 3) * b.count;
  }
  if (pass.clearFlags == 0) ++s.drawCalls;  // the sky
  add(pass.opaque);
  add(pass.transparent);
  if (!pass.particles.empty()) ++s.drawCalls;
  s.particles = static_cast<int>(pass.particles.size());
  return s;
}

}  // namespace engine
