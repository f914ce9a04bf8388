#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Mesh;
class Texture;

/// The OpenGL 3.3 core backend. Needs a current context (the window's) for its whole life.
/// The screen is drawn into an offscreen picture first, so the last frame can always be read
/// back (screenshots), then copied to the window's back buffer at the end of the frame.
class GlRenderBackend : public RenderBackend {
 public:
  /// How the edges of the 3D picture are smoothed.
  enum class Antialiasing {
    None,
    /// A post-process pass over the finished 3D picture, under the overlay (the default: on a
    /// software rasteriser it costs a fraction of multisampling for edges as smooth).
    Smooth,
    /// Four samples a pixel.
    Multisample4,
  };

  /// Builds the programs and buffers; throws std::runtime_error if a shader does not build.
  explicit GlRenderBackend(Antialiasing antialiasing = Antialiasing::Smooth);
  ~GlRenderBackend() override;

  bool hasPixels() const override { return true; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void DrawCamera(const CameraPass& pass) override;
  void DrawOverlay(const DrawList2D& overlay) override;
  void EndFrame() override;
  bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool ReadTexture(const Texture& texture, std::vector<uint8_t>& rgba) override;
  RenderStats stats() const override { return last_; }

 private:
  /// GPU copy of a texture (and its framebuffer if it is a render target).
  struct GpuTexture {
    std::shared_ptr<Anchor> anchor;
    GLuint texture = 0, framebuffer = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t version = 0;
  };
  struct GpuMesh {
    std::shared_ptr<Anchor> anchor;
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
  };

  GpuTexture& TextureFor(const Texture& texture);
  GpuMesh& MeshFor(const Mesh& mesh);
  void ReleaseDeadResources();
  void EnsureScreenTarget(int width, int height);
  /// The framebuffer screen cameras draw into (multisampled, or the picture to smooth).
  GLuint SceneFramebuffer() const;
  /// Copies what the screen cameras drew into the screen picture (resolving the samples, or
  /// smoothing the edges on the way).
  void ResolveScene();
  void DrawShadowMap(const CameraPass& pass);
  void DrawSky(const CameraPass& pass);
  void DrawBatches(const CameraPass& pass, const std::vector<DrawBatch>& batches);
  void DrawParticles(const CameraPass& pass);
  void BindInstances(GLuint buffer, uint32_t first);
  void SetLighting(const Lighting& lighting);

  std::unique_ptr<GlProgram> meshProgram_, shadowProgram_, skyProgram_, particleProgram_,
      overlayProgram_, smoothProgram_;
  GLuint instanceBuffer_ = 0, shadowInstanceBuffer_ = 0, particleBuffer_ = 0, overlayBuffer_ = 0;
  GLuint emptyVao_ = 0, particleVao_ = 0, overlayVao_ = 0;
  GLuint whiteTexture_ = 0;
  GLuint shadowFramebuffer_ = 0, shadowMap_ = 0;
  GLuint screenFramebuffer_ = 0, screenColor_ = 0, screenDepth_ = 0;
  GLuint msaaFramebuffer_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint smoothFramebuffer_ = 0, smoothColor_ = 0, smoothDepth_ = 0;
  int samples_ = 1;
  bool smooth_ = false;
  bool sceneUnresolved_ = false;
  int screenWidth_ = 0, screenHeight_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  std::unordered_map<const Anchor*, GpuTexture> textures_;
  std::unordered_map<const Anchor*, GpuMesh> meshes_;
  RenderStats current_;
  RenderStats last_;
};

}  // namespace engine
