/*
 * Draws a frame with OpenGL: cameras first, then the 2D overlay, then a copy to the window.
 * BeginFrame sizes and clears the scene's framebuffer, DrawCamera fills it or a render texture,
 * ResolveScene brings the scene into the screen's framebuffer once per frame, DrawOverlay draws on
 * top and EndFrame copies the result out. Cameras for the screen must therefore come before the
 * overlay. GPU copies of textures and meshes are made on first use, refreshed when the version
 * changes and freed at the end of a frame once their anchor has no target.
 */
#include "platform/render/GlRenderBackend.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/GlShaders.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

// Index of this file:
// [SECTION] Set-up and tear-down
// [SECTION] Resources (textures, meshes, the screen picture)
// [SECTION] Cameras (shadow map, sky, meshes, particles)
// [SECTION] Overlay
// [SECTION] Read-back

namespace engine {

namespace {

/// One overlay rectangle as the overlay program reads it.
struct OverlayInstance {
  // Six vec4s feed attribute locations 0 to 5 in this order, so a change here must also change the
  // counts given to EnableInstanced and Vec4Attributes and the overlay shader. params holds corner
  // radius, mode, textured and flip; field holds fieldScale, dilate, softness and a zero.
  Vec4 rect, color, uv, clip, params, field;
};

// Turns a colour into roughly linear light for the mesh program, by a power of 2.2 instead of the
// exact sRGB curve: 0.5 becomes about 0.218, while 0 and 1 stay. Alpha is dropped.
Vec3 Linear(const Color& c) {
  return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}
Vec3 Srgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// GL reads pictures back with the bottom row first; this swaps rows in place to put the top row
// first. With height 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays. The buffer
// must hold width * height * 4 bytes.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + row * y;
    uint8_t* b = rgba.data() + row * (height - 1 - y);
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
}

/// Points attribute locations [first, first + count) at consecutive vec4s of a buffer.
void Vec4Attributes(GLuint first, int count, GLsizei stride, size_t offset) {
  for (int i = 0; i < count; ++i) {
    // The call also records the buffer bound to GL_ARRAY_BUFFER at that moment in the bound vertex
    // array, so both must be bound before. For i = 2 the data starts 32 bytes after offset.
    glVertexAttribPointer(first + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(Vec4) * i));
  }
}

// A divisor of 1 moves the attribute on once per instance instead of once per vertex, so the
// vertices of one copy share the same values. Both settings are kept in the bound vertex array.
void EnableInstanced(GLuint first, int count) {
  for (int i = 0; i < count; ++i) {
    glEnableVertexAttribArray(first + i);
    glVertexAttribDivisor(first + i, 1);
  }
}

}  // namespace

// [SECTION] Set-up and tear-down ---------------------------------------------------------------

GlRenderBackend::GlRenderBackend(Antialiasing antialiasing) {
  // Needs a current GL context, as the destructor does. Four samples are a request: on a driver
  // with a maximum of 2, samples_ becomes 2, and a value of 1 means no multisampled framebuffer is
  // made.
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = antialiasing == Antialiasing::Multisample4 ? 4 : 1;
  samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
  smooth_ = antialiasing == Antialiasing::Smooth;
  meshProgram_ = std::make_unique<GlProgram>("mesh", glsl::kMeshVertex, glsl::kMeshFragment);
  shadowProgram_ =
      std::make_unique<GlProgram>("shadow", glsl::kShadowVertex, glsl::kShadowFragment);
  skyProgram_ = std::make_unique<GlProgram>("sky", glsl::kSkyVertex, glsl::kSkyFragment);
  particleProgram_ =
      std::make_unique<GlProgram>("particle", glsl::kParticleVertex, glsl::kParticleFragment);
  overlayProgram_ =
      std::make_unique<GlProgram>("overlay", glsl::kOverlayVertex, glsl::kOverlayFragment);
  smoothProgram_ =
      std::make_unique<GlProgram>("smooth", glsl::kSmoothVertex, glsl::kSmoothFragment);

  GLuint buffers[4];
  glGenBuffers(4, buffers);
  instanceBuffer_ = buffers[0];
  shadowInstanceBuffer_ = buffers[1];
  particleBuffer_ = buffers[2];
  overlayBuffer_ = buffers[3];

  // Drawing in a core profile needs a bound vertex array even without attributes; the sky and the
  // smoothing pass draw their three vertices with this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  EnableInstanced(0, 4);
  Vec4Attributes(0, 4, sizeof(ParticleInstance), 0);
  glGenVertexArrays(1, &overlayVao_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  EnableInstanced(0, 6);
  Vec4Attributes(0, 6, sizeof(OverlayInstance), 0);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // Sixteen bits resolve millimetres over the map's depth (a couple of hundred metres) at
  // half the memory and fill of 24 (stored in 32) on a software rasteriser.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns not the depth but whether the given depth is less than or
  // equal to the stored one, that is, whether the point is lit. Together with the linear filter
  // this can give values between 0 and 1 at shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  // Our frame is left-handed and mirrored into view space, so outward faces wind clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

GlRenderBackend::~GlRenderBackend() {
  // GL ignores the name 0 in delete calls, so objects that were never needed, such as the
  // framebuffer of an ordinary texture, take no test.
  for (auto& [key, t] : textures_) {
    glDeleteTextures(1, &t.texture);
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  const GLuint buffers[4] = {instanceBuffer_, shadowInstanceBuffer_, particleBuffer_,
                             overlayBuffer_};
  glDeleteBuffers(4, buffers);
  const GLuint vaos[3] = {emptyVao_, particleVao_, overlayVao_};
  glDeleteVertexArrays(3, vaos);
  const GLuint textures[3] = {whiteTexture_, shadowMap_, screenColor_};
  glDeleteTextures(3, textures);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteFramebuffers(1, &screenFramebuffer_);
  glDeleteRenderbuffers(1, &screenDepth_);
  glDeleteFramebuffers(1, &msaaFramebuffer_);
  const GLuint msaa[2] = {msaaColor_, msaaDepth_};
  glDeleteRenderbuffers(2, msaa);
  glDeleteFramebuffers(1, &smoothFramebuffer_);
  glDeleteTextures(1, &smoothColor_);
  glDeleteRenderbuffers(1, &smoothDepth_);
}

// [SECTION] Resources (textures, meshes, the screen picture) -----------------------------------

GlRenderBackend::GpuTexture& GlRenderBackend::TextureFor(const Texture& texture) {
  GpuTexture& t = textures_[texture.anchor().get()];
  // Must be worked out before width and height are overwritten below, since the render target
  // branch still needs the answer.
  const bool sizeChanged = t.width != texture.width() || t.height != texture.height();
  if (t.texture && t.version == texture.version() && !sizeChanged) return t;
  t.anchor = texture.anchor();
  t.version = texture.version();
  t.width = std::max(1, texture.width());
  t.height = std::max(1, texture.height());
  if (!t.texture) glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  if (texture.isRenderTarget()) {
    // A render target's picture is drawn by the GPU, so a new version at the same size keeps the
    // storage and what was drawn into it.
    if (t.framebuffer && !sizeChanged) return t;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!t.framebuffer) glGenFramebuffers(1, &t.framebuffer);
    if (!t.depth) glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    // This may happen in the middle of a pass: keep its framebuffer and scissor.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glDisable(GL_SCISSOR_TEST);
    // Fresh storage has undefined contents; clearing to opaque black gives a defined picture to a
    // material that samples the target before a camera has drawn into it. The scissor and depth
    // mask are lifted first because glClear obeys both.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glDepthMask(depthMask);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return t;
  }
  const auto& pixels = texture.pixels();
  const size_t count = static_cast<size_t>(t.width) * t.height;
  // Needs four bytes per pixel, 16 for a 2 by 2 texture; with fewer, the upload would read past
  // the end, so white is used instead.
  const bool complete = pixels.size() >= count * 4;
  if (complete && texture.whiteWithAlpha()) {
    // One channel instead of four (a glyph atlas): read back as white with that alpha.
    std::vector<uint8_t> alpha(count);
    for (size_t i = 0; i < count; ++i)
      alpha[i] = pixels[i * 4 + 3];
    // By default GL expects rows to start at multiples of 4 bytes. With one byte per pixel a width
    // of 5 would be read in steps of 8, so the alignment drops to 1 for this upload and then
    // returns to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 alpha.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  } else {
    std::vector<uint8_t> white;
    if (!complete) white.assign(count * 4, 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 complete ? pixels.data() : white.data());
  }
  // Must follow the upload, since the smaller levels are computed from level 0 and the minifying
  // filter reads them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

// Gives the GPU copy of a mesh, uploading vertices and indices again only when its version
// differs. Changes to the vertices without a new version therefore do not show.
GlRenderBackend::GpuMesh& GlRenderBackend::MeshFor(const Mesh& mesh) {
  GpuMesh& m = meshes_[mesh.anchor().get()];
  if (m.vao && m.version == mesh.version()) return m;
  m.anchor = mesh.anchor();
  m.version = mesh.version();
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // The index buffer binding belongs to the vertex array, so it has to be made while m.vao is
  // bound; draws then need only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  // Locations 3 to 9 are enabled here without pointers, because the same mesh is drawn from both
  // the shadow and the camera instance buffer. BindInstances must set them before each draw.
  EnableInstanced(3, 7);
  m.indexCount = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(0);
  return m;
}

void GlRenderBackend::ReleaseDeadResources() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // An entry stays while its anchor still has a target. Otherwise its GL objects are deleted and
    // erase returns the next entry, so the loop steps forward itself only when it keeps one.
    if (it->second.anchor && it->second.anchor->target) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.texture);
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteRenderbuffers(1, &it->second.depth);
    it = textures_.erase(it);
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.anchor && it->second.anchor->target) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertices);
    glDeleteBuffers(1, &it->second.indices);
    it = meshes_.erase(it);
  }
}

// Makes or resizes the framebuffers a frame needs. On a resize the object names are kept and only
// their storage is replaced. Which ones exist depends on the mode: the screen alone with depth,
// the screen plus the smoothing source, or the screen plus the multisampled one.
void GlRenderBackend::EnsureScreenTarget(int width, int height) {
  if (screenFramebuffer_ && width == screenWidth_ && height == screenHeight_) return;
  screenWidth_ = width;
  screenHeight_ = height;
  if (!screenFramebuffer_) {
    glGenFramebuffers(1, &screenFramebuffer_);
    glGenTextures(1, &screenColor_);
    glGenRenderbuffers(1, &screenDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, screenColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor_, 0);
  // The screen's picture needs depth only if the cameras draw straight into it; the overlay
  // does not test depth.
  if (!smooth_ && samples_ <= 1) {
    glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
  }
  if (smooth_) {
    // The 3D picture goes into a texture of its own; smoothing copies it into the screen's.
    if (!smoothFramebuffer_) {
      glGenFramebuffers(1, &smoothFramebuffer_);
      glGenTextures(1, &smoothColor_);
      glGenRenderbuffers(1, &smoothDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, smoothColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, smoothDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, smoothFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smoothColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, smoothDepth_);
    return;
  }
  if (samples_ <= 1) return;
  if (!msaaFramebuffer_) {
    glGenFramebuffers(1, &msaaFramebuffer_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
}

GLuint GlRenderBackend::SceneFramebuffer() const {
  if (smooth_) return smoothFramebuffer_;
  return samples_ > 1 ? msaaFramebuffer_ : screenFramebuffer_;
}

// Brings the finished 3D picture into the screen's framebuffer. The flag lets this happen once per
// frame, whether DrawOverlay or EndFrame asks first; a second copy would wipe out the overlay.
void GlRenderBackend::ResolveScene() {
  if (!sceneUnresolved_) return;
  sceneUnresolved_ = false;
  if (smooth_) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    smoothProgram_->Use();
    smoothProgram_->Set("uScene", 0);
    smoothProgram_->Set("uTexel", Vec2(1.0f / frameWidth_, 1.0f / frameHeight_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, smoothColor_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    return;
  }
  // Without antialiasing the cameras drew straight into the screen's framebuffer, so there is
  // nothing to copy.
  if (samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenFramebuffer_);
  // Copying from a multisampled to a single-sampled framebuffer merges the samples of a pixel; the
  // two rectangles must have the same size for this. Blits obey the scissor test, which DrawCamera
  // leaves off.
  glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Must come before the frame's other drawing calls, as it sets the frame size they use and
// restarts the counts. A size of 0 becomes 1, so the framebuffers have at least one pixel.
void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
  current_ = RenderStats{};
  frameWidth_ = std::max(1, screenWidth);
  frameHeight_ = std::max(1, screenHeight);
  EnsureScreenTarget(frameWidth_, frameHeight_);
  sceneUnresolved_ = true;
  // Whatever no camera covers stays a calm dark grey.
  glBindFramebuffer(GL_FRAMEBUFFER, SceneFramebuffer());
  glViewport(0, 0, frameWidth_, frameHeight_);
  // glClear obeys the scissor, depth mask and colour mask, so whatever earlier drawing left is
  // reset first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// [SECTION] Cameras (shadow map, sky, meshes, particles) ---------------------------------------

void GlRenderBackend::BindInstances(GLuint buffer, uint32_t first) {
  // Points the mesh's instance attributes at the batch's first entry, which takes the place of a
  // base instance in the draw call: instance 0 of a batch with first = 10 reads entry 10. The
  // mesh's vertex array must be bound.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  Vec4Attributes(3, 7, sizeof(InstanceData), sizeof(InstanceData) * first);
}

// Renders the depth of the shadow casters as the sun sees them into shadowMap_. It changes
// framebuffer, viewport and culling, so DrawCamera calls it before setting up its own.
void GlRenderBackend::DrawShadowMap(const CameraPass& pass) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the sun, more on slanted faces, so that a lit
  // surface does not shadow itself.
  glPolygonOffset(1.5f, 3.0f);
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(pass.shadowInstances.size() * sizeof(InstanceData)),
               pass.shadowInstances.data(), GL_STREAM_DRAW);
  shadowProgram_->Use();
  shadowProgram_->Set("uLightViewProjection", pass.lighting.shadowViewProjection);
  for (const DrawBatch& b : pass.shadowCasters) {
    // Solids draw only their faces towards the sun (the nearest, which the depth test keeps
    // anyway): half the triangles. Open surfaces (planes, quads) cast from either side.
    if (b.mesh->closed()) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    GpuMesh& m = MeshFor(*b.mesh);
    glBindVertexArray(m.vao);
    BindInstances(shadowInstanceBuffer_, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++current_.drawCalls;
    ++current_.shadowDrawCalls;
    current_.shadowTriangles += static_cast<long>(m.indexCount / 3) * b.count;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::DrawSky(const CameraPass& pass) {
  const Lighting& l = pass.lighting;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // it lies on the far plane: it shows where the depth is still clear
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  skyProgram_->Use();
  skyProgram_->Set("uInverseViewProjection", glm::inverse(pass.projection * pass.view));
  // The bottom right element is 1 in an orthographic projection and 0 in a perspective one.
  skyProgram_->Set("uOrthographic", pass.projection[3][3] == 1.0f ? 1 : 0);
  // The sky takes its colours as stored, whereas SetLighting converts the same ones with Linear
  // for the meshes.
  skyProgram_->Set("uSkyColor", Srgb(l.skyColor));
  skyProgram_->Set("uHorizonColor", Srgb(l.horizonColor));
  skyProgram_->Set("uGroundColor", Srgb(l.groundColor));
  skyProgram_->Set("uSunDirection", l.sunDirection);
  skyProgram_->Set("uSunColor", Srgb(l.sunColor) * l.sunIntensity);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++current_.drawCalls;
}

// meshProgram_ must be in use already, as Set writes to the current program. Colours are converted
// to linear here, and the sun's is scaled by its intensity, so it may exceed 1.
void GlRenderBackend::SetLighting(const Lighting& l) {
  GlProgram& p = *meshProgram_;
  p.Set("uShadows", l.shadows ? 1 : 0);
  p.Set("uShadowViewProjection", l.shadowViewProjection);
  p.Set("uShadowStrength", l.shadowStrength);
  p.Set("uShadowTexel", 1.0f / kShadowMapSize);
  // The shadow map spans 2 / |row 0| metres; push lookups out by a texel and a half against acne.
  const Mat4& s = l.shadowViewProjection;
  // Matrices are indexed column first, so these three are row 0. For an orthographic map 100 m
  // wide the row has length 0.02, and 2 / 0.02 gives back 100 m; with 1000 texels that would be
  // 0.1 m each and an offset of 0.15 m. A row of zeros gives 0 instead of a division by zero.
  const float rowLength = glm::length(Vec3(s[0][0], s[1][0], s[2][0]));
  const float texelMetres = rowLength > 0.0f ? 2.0f / rowLength / kShadowMapSize : 0.0f;
  p.Set("uShadowNormalOffset", texelMetres * 1.5f);
  p.Set("uSunDirection", l.sunDirection);
  p.Set("uSunColor", Linear(l.sunColor) * l.sunIntensity);
  p.Set("uSkyColor", Linear(l.skyColor));
  p.Set("uHorizonColor", Linear(l.horizonColor));
  p.Set("uGroundColor", Linear(l.groundColor));
  p.Set("uAmbient", l.ambientIntensity);
  p.Set("uFog", l.fog ? 1 : 0);
  p.Set("uFogRange", Vec2(l.fogStart, l.fogEnd));
  p.Set("uTexture", 0);
  p.Set("uShadowMap", 1);
}

// Serves opaque and transparent batches alike: blending, depth writes and culling come from the
// caller, as do the program in use and the filled instanceBuffer_. Batches are drawn in the order
// given.
void GlRenderBackend::DrawBatches(const CameraPass& pass, const std::vector<DrawBatch>& batches) {
  for (const DrawBatch& b : batches) {
    GLuint texture = whiteTexture_;
    bool flip = false;
    // A camera cannot read the picture it is drawing into: such a material shows white.
    if (b.texture && b.texture != pass.target) {
      texture = TextureFor(*b.texture).texture;
      // Uploaded pixels have their first row at v = 0, a picture drawn by GL its bottom row, so
      // the shader is told to turn the latter over.
      flip = b.texture->isRenderTarget();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    meshProgram_->Set("uHasTexture", texture != whiteTexture_ ? 1 : 0);
    meshProgram_->Set("uFlipV", flip ? 1 : 0);
    GpuMesh& m = MeshFor(*b.mesh);
    glBindVertexArray(m.vao);
    BindInstances(instanceBuffer_, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++current_.drawCalls;
    current_.instances += static_cast<int>(b.count);
    current_.triangles += static_cast<long>(m.indexCount / 3) * b.count;
  }
}

void GlRenderBackend::DrawParticles(const CameraPass& pass) {
  if (pass.particles.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(pass.particles.size() * sizeof(ParticleInstance)),
               pass.particles.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by nearer solid things but write no depth, so they do not cut holes into
  // one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  particleProgram_->Use();
  particleProgram_->Set("uViewProjection", pass.projection * pass.view);
  const Mat4& v = pass.view;
  // Rows 0 and 1 of the view matrix are the camera's right and up axes in world space; with them
  // the shader can turn the quads towards the camera.
  particleProgram_->Set("uCameraRight", Vec3(v[0][0], v[1][0], v[2][0]));
  particleProgram_->Set("uCameraUp", Vec3(v[0][1], v[1][1], v[2][1]));
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pass.particles.size()));
  ++current_.drawCalls;
  current_.particles += static_cast<int>(pass.particles.size());
}

// Draws one camera in a fixed order: shadow map, clear, opaque batches, sky, transparent batches,
// particles. Things that blend come last because they need the finished picture behind them.
void GlRenderBackend::DrawCamera(const CameraPass& pass) {
  ++current_.cameras;
  if (pass.lighting.shadows && !pass.shadowCasters.empty()) DrawShadowMap(pass);
  GLuint framebuffer = SceneFramebuffer();
  int targetHeight = frameHeight_;
  if (pass.target) {
    const GpuTexture& t = TextureFor(*pass.target);
    framebuffer = t.framebuffer;
    targetHeight = t.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The pass counts y from the top, GL from the bottom: the upper half of a 720 pixel target, with
  // viewportY 0 and viewportHeight 360, starts at 720 - 0 - 360 = 360.
  const int y = targetHeight - pass.viewportY - pass.viewportHeight;
  glViewport(pass.viewportX, y, pass.viewportWidth, pass.viewportHeight);
  glScissor(pass.viewportX, y, pass.viewportWidth, pass.viewportHeight);
  // A viewport does not limit glClear but the scissor does, so a camera covering part of the
  // target leaves the rest as it was.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (pass.clearFlags) {
    case 1: {
      const Color& c = pass.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the colours drawn so far but forgets their depth, so this camera's objects appear on
    // top.
    case 2:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case 3:
      break;
    default:
      glClear(GL_DEPTH_BUFFER_BIT);  // the sky comes after the opaque things
      break;
  }

  meshProgram_->Use();
  meshProgram_->Set("uViewProjection", pass.projection * pass.view);
  meshProgram_->Set("uCameraPosition", pass.cameraPosition);
  SetLighting(pass.lighting);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(pass.instances.size() * sizeof(InstanceData)),
               pass.instances.data(), GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  DrawBatches(pass, pass.opaque);
  // Only where nothing was drawn: the sky's pixels are then shaded once and no more.
  if (pass.clearFlags == 0) DrawSky(pass);

  // DrawSky switches program, culling and depth state, so these are set again. The uniforms belong
  // to the program and keep their values.
  meshProgram_->Use();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that drawing over an opaque target keeps it opaque: alpha 0.5
  // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(pass, pass.transparent);

  DrawParticles(pass);
  // Depth writes go back on and the scissor off, because later clears obey both and the blits obey
  // the scissor.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// [SECTION] Overlay ----------------------------------------------------------------------------

void GlRenderBackend::DrawOverlay(const DrawList2D& overlay) {
  // Runs even for an empty list and before any rectangle is drawn, since the overlay has to lie on
  // the resolved picture.
  ResolveScene();
  const auto& rects = overlay.rects();
  current_.overlayRects += static_cast<int>(rects.size());
  if (rects.empty()) return;
  std::vector<OverlayInstance> instances;
  instances.reserve(rects.size());
  for (const DrawRect2D& r : rects) {
    const bool textured = r.texture != nullptr;
    const bool flip = textured && r.texture->isRenderTarget();
    // One entry per rectangle in list order, since the batches below refer to them by index. The
    // mode is 2 for a distance field, 1 for an alpha mask and 0 otherwise; if both flags are set,
    // the distance field wins. A softness of 0 is raised to 0.001.
    instances.push_back({Vec4(r.x, r.y, r.w, r.h), Vec4(r.color.r, r.color.g, r.color.b, r.color.a),
                         r.uv, Vec4(r.clipX, r.clipY, r.clipW, r.clipH),
                         Vec4(r.cornerRadius,
                              r.distanceField ? 2.0f
                              : r.alphaMask   ? 1.0f
                                              : 0.0f,
                              textured ? 1.0f : 0.0f, flip ? 1.0f : 0.0f),
                         Vec4(r.fieldScale, r.dilate, std::max(r.softness, 1e-3f), 0.0f)});
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  glViewport(0, 0, frameWidth_, frameHeight_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(OverlayInstance)),
               instances.data(), GL_STREAM_DRAW);
  overlayProgram_->Use();
  overlayProgram_->Set("uScreenSize", Vec2(frameWidth_, frameHeight_));
  overlayProgram_->Set("uTexture", 0);
  glBindVertexArray(overlayVao_);
  glActiveTexture(GL_TEXTURE0);
  for (const OverlayBatch& b : BatchOverlay(overlay)) {
    glBindTexture(GL_TEXTURE_2D, b.texture ? TextureFor(*b.texture).texture : whiteTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // Moves the attributes to the batch's first rectangle, as BindInstances does for meshes; the
    // pointers take their buffer from the bind above.
    Vec4Attributes(0, 6, sizeof(OverlayInstance), sizeof(OverlayInstance) * b.first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++current_.drawCalls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::EndFrame() {
  ResolveScene();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Framebuffer 0 is the context's own, normally the window's. The picture also stays in
  // screenFramebuffer_, where ReadScreen finds it.
  glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ReleaseDeadResources();
  // current_ is still counting during a frame, so last_ keeps the totals of the last complete one.
  last_ = current_;
}

// [SECTION] Read-back --------------------------------------------------------------------------

bool GlRenderBackend::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Fails before the first BeginFrame. Call it after DrawOverlay or EndFrame, when the scene has
  // been resolved. The result has four bytes per pixel, 1280 * 720 * 4 = 3686400 for a 1280 by 720
  // screen, top row first.
  if (!screenFramebuffer_) return false;
  width = screenWidth_;
  height = screenHeight_;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  FlipRows(rgba, width, height);
  return true;
}

bool GlRenderBackend::ReadTexture(const Texture& texture, std::vector<uint8_t>& rgba) {
  if (!texture.isRenderTarget()) {
    rgba = texture.pixels();
    return !rgba.empty();
  }
  // Uses find rather than TextureFor, so that reading creates nothing: a render target that has
  // not been drawn or sampled yet returns false.
  auto it = textures_.find(texture.anchor().get());
  if (it == textures_.end() || !it->second.framebuffer) return false;
  const GpuTexture& t = it->second;
  rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  FlipRows(rgba, t.width, t.height);
  return true;
}

}  // namespace engine
