#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class Texture;

/// The renderer: every frame, in the Render phase, it advances the particle effects, then draws
/// what each enabled camera sees (render-texture cameras first, then the screen's, each in
/// ascending depth), then the 2D overlay over the screen. Systems with a lower priority (the
/// user interface) run before it in the Render phase and fill the overlay.
///
/// It draws through a backend: the null backend until the program hands it the OpenGL one.
class RenderSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 1000;

  RenderSystem();
  ~RenderSystem() override;
  int priority() const override { return kPriority; }
  /// Clears the overlay for the new frame.
  void BeginFrame() override;
  void Render() override;

  /// The 2D overlay of this frame, drawn over the scene in order.
  DrawList2D& overlay() { return overlay_; }
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  /// Off: frames gather no draw items and the backend is not called (particles still move). A
  /// headless run of the program that nobody looks at turns it off; on by default, so that the
  /// null backend still counts the draw calls a frame would make.
  void set_drawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }
  /// Figures of the last drawn frame.
  RenderStats stats() const { return backend_->stats(); }

  /// The last frame's screen picture (RGBA rows top to bottom); false on the null backend.
  bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  /// A render texture's picture as of the last frame; false on the null backend.
  bool ReadTexturePixels(const Texture& texture, std::vector<uint8_t>& rgba);
  /// Writes the last frame as a PNG file; false (with the reason) if there is no picture or the
  /// file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path, std::string& error);

  /// See Camera::main.
  Camera* mainCamera() const;
  /// Enabled cameras: render-texture cameras first, then the screen's, each by ascending depth.
  std::vector<Camera*> camerasInDrawOrder() const;
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

  /// What one camera draws this frame (also used by tests and benchmarks).
  CameraPass BuildPass(const Camera& camera);

  // Enabled components report here; not for game code.
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(RenderSettings* s);
  void Remove(RenderSettings* s);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  /// A different seed for each particle system, so runs repeat exactly.
  uint32_t NextParticleSeed() { return 0x9e3779b9u * ++particleSeeds_; }

 private:
  bool drawing_ = true;
  /// One visible renderer of this frame.
  struct Item {
    const Mesh* mesh = nullptr;
    /// The level of detail seen by the camera of the pass being built (null: not seen).
    const Mesh* detail = nullptr;
    /// What that camera draws: the detail, or the detail without its bottom when the bottom is
    /// turned away from the camera.
    const Mesh* drawn = nullptr;
    /// What the pass's shadow map draws (set for its shadow casters).
    const Mesh* cast = nullptr;
    const Texture* texture = nullptr;
    bool transparent = false;
    bool castShadows = true;
    InstanceData instance;
    Vec3 center{0.0f};
    float radius = 0.0f;
    /// How far in front of the pass's camera the centre lies (set for what it sees).
    float distance = 0.0f;
  };
  void GatherItems();
  CameraPass PassFromItems(const Camera& camera);
  Lighting SceneLighting() const;
  void FitShadows(const Camera& camera, CameraPass& pass, Vec3& lightCenter, float& lightRadius,
                  Mat4& lightView) const;
  void AddOpaqueAndTransparent(const Camera& camera, CameraPass& pass);
  /// The casters whose shadow can fall on something in view inside the map's sphere.
  void AddShadowCasters(CameraPass& pass, const Mat4& lightView, const Vec3& lightCenter,
                        float lightRadius);
  void AddParticles(CameraPass& pass) const;

  std::unique_ptr<RenderBackend> backend_;
  DrawList2D overlay_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<RenderSettings*> settings_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Item> items_;
  uint32_t particleSeeds_ = 0;
};

/// Side of the square shadow map in texels (the frame fitting snaps to its texels).
inline constexpr int kShadowMapSize = 2048;
/// How far behind the shadowed area (towards the sun) casters still throw shadows, in metres.
inline constexpr float kShadowCasterReach = 80.0f;

}  // namespace engine
