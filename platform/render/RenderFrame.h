#pragma once

// What the renderer hands its backend for one frame: per camera, the batches of instanced
// meshes, the particles and the lighting; and the 2D overlay. Built by RenderSystem, drawn by
// the OpenGL backend, counted by the null backend.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"

namespace engine {

class Mesh;
class Texture;

/// One drawn copy of a mesh. params: x receives shadows (0 or 1), y smoothness, z lit (1) or
/// unlit (0). uvTransform: scale (xy) and offset (zw) of the texture coordinates.
struct InstanceData {
  Mat4 model{1.0f};
  Vec4 color{1.0f};
  Vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
  Vec4 params{1.0f, 0.0f, 1.0f, 0.0f};
};

/// Instances [first, first + count) of a pass's instance list, all of one mesh and texture:
/// one instanced draw call.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Texture* texture = nullptr;
  bool transparent = false;
  uint32_t first = 0;
  uint32_t count = 0;
};

/// One particle as drawn: centre and size (metres), colour, orientation (confetti) and style
/// (params.x: 0 glow, 1 confetti).
struct ParticleInstance {
  Vec4 positionSize{0.0f};
  Vec4 color{1.0f};
  Vec4 rotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
  Vec4 params{0.0f};
};

/// The sun, the sky and the ambient light of a pass. Colours are sRGB.
struct Lighting {
  Vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  Color sunColor;
  float sunIntensity = 1.0f;
  bool shadows = false;
  float shadowStrength = 0.75f;
  /// World to the shadow map's clip space.
  Mat4 shadowViewProjection{1.0f};
  Color skyColor, horizonColor, groundColor;
  float ambientIntensity = 1.0f;
  bool fog = false;
  float fogStart = 0.0f, fogEnd = 1.0f;
};

/// Everything one camera draws.
struct CameraPass {
  /// Null: the screen.
  const Texture* target = nullptr;
  /// Area drawn into, in pixels of the target from its top left.
  int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
  int clearFlags = 0;  // Camera::ClearFlags
  Color backgroundColor;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 cameraPosition{0.0f};
  Lighting lighting;
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;
  std::vector<InstanceData> shadowInstances;
  std::vector<DrawBatch> shadowCasters;
  std::vector<ParticleInstance> particles;
};

/// Consecutive overlay rectangles drawn with one texture bound (plain rectangles join any
/// run; each rectangle keeps its own mode): one instanced draw call.
struct OverlayBatch {
  const Texture* texture = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};
std::vector<OverlayBatch> BatchOverlay(const DrawList2D& list);

/// Figures of the last drawn frame.
struct RenderStats {
  int drawCalls = 0;
  int shadowDrawCalls = 0;  // included in drawCalls
  int instances = 0;
  long triangles = 0;  // of the camera passes, not the shadow maps
  long shadowTriangles = 0;
  int cameras = 0;
  int particles = 0;
  int overlayRects = 0;
};

/// Draw calls a pass takes in either backend: shadow casters, sky, batches, particles.
RenderStats CountPass(const CameraPass& pass);

}  // namespace engine
