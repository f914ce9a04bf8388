#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

// Index of this file:
// [SECTION] Registration
// [SECTION] Cameras
// [SECTION] The frame
// [SECTION] Culling and batching
// [SECTION] Pictures

namespace engine {

// [SECTION] Registration -----------------------------------------------------------------------

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
const Mat4 kMirrorZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::Add(MeshRenderer* r) {
  AddOnce(renderers_, r);
}
void RenderSystem::Remove(MeshRenderer* r) {
  auto it = std::find(renderers_.begin(), renderers_.end(), r);
  if (it == renderers_.end()) return;
  *it = renderers_.back();  // draw order of opaque renderers does not matter: they are sorted
  renderers_.pop_back();
}
void RenderSystem::Add(Camera* c) {
  AddOnce(cameras_, c);
}
void RenderSystem::Remove(Camera* c) {
  RemoveKeepingOrder(cameras_, c);
}
void RenderSystem::Add(Light* l) {
  AddOnce(lights_, l);
}
void RenderSystem::Remove(Light* l) {
  RemoveKeepingOrder(lights_, l);
}
void RenderSystem::Add(RenderSettings* s) {
  AddOnce(settings_, s);
}
void RenderSystem::Remove(RenderSettings* s) {
  RemoveKeepingOrder(settings_, s);
}
void RenderSystem::Add(ParticleSystem* p) {
  AddOnce(particleSystems_, p);
}
void RenderSystem::Remove(ParticleSystem* p) {
  RemoveKeepingOrder(particleSystems_, p);
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

// [SECTION] Cameras ----------------------------------------------------------------------------

std::vector<Camera*> RenderSystem::camerasInDrawOrder() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture() != nullptr, bTexture = b->targetTexture() != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  return out;
}

Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->CompareTag("MainCamera")) return c;
  }
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (c->targetTexture()) continue;
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

// [SECTION] The frame --------------------------------------------------------------------------

void RenderSystem::BeginFrame() {
  overlay_.Clear();
}

void RenderSystem::Render() {
  const float dt = Time::deltaTime();
  // Copy: a system may be removed while the list is walked (none is today, but cheap).
  const std::vector<ParticleSystem*> systems = particleSystems_;
  for (ParticleSystem* p : systems)
    p->Simulate(dt);
  if (!drawing_) return;

  GatherItems();
  backend_->BeginFrame(Screen::width(), Screen::height());
  for (Camera* camera : camerasInDrawOrder())
    backend_->DrawCamera(PassFromItems(*camera));
  backend_->DrawOverlay(overlay_);
  backend_->EndFrame();
}

CameraPass RenderSystem::BuildPass(const Camera& camera) {
  GatherItems();
  return PassFromItems(camera);
}

void RenderSystem::GatherItems() {
  items_.clear();
  items_.reserve(renderers_.size());
  for (MeshRenderer* r : renderers_) {
    const MeshFilter* filter = r->filter();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->indices.empty()) continue;
    const Material* m = r->sharedMaterial();
    if (!m) continue;
    Item item;
    item.mesh = mesh;
    item.texture = m->mainTexture.get();
    item.transparent = m->transparent;
    item.castShadows = r->castShadows;
    const Mat4& model = r->transform()->localToWorldMatrix();
    item.instance.model = model;
    item.instance.color = {m->color.r, m->color.g, m->color.b, m->transparent ? m->color.a : 1.0f};
    item.instance.uvTransform = {m->mainTextureScale.x, m->mainTextureScale.y,
                                 m->mainTextureOffset.x, m->mainTextureOffset.y};
    const bool lit = !m->shader() || m->shader()->lit();
    item.instance.params = {r->receiveShadows && lit ? 1.0f : 0.0f, m->smoothness,
                            lit ? 1.0f : 0.0f, 0.0f};
    item.center = Vec3(model * Vec4(mesh->boundsCenter(), 1.0f));
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    item.radius = mesh->boundsRadius() * scale;
    items_.push_back(item);
  }
  // No sorting here: each pass sorts what it draws (pointers, not these large items) by the
  // mesh it draws them with.
}

Lighting RenderSystem::SceneLighting() const {
  Lighting l;
  const Light* sun = lights_.empty() ? nullptr : lights_.front();
  if (sun) {
    l.sunDirection = glm::normalize(sun->transform()->forward());
    l.sunColor = sun->color;
    l.sunIntensity = sun->intensity;
    l.shadows = sun->shadows;
    l.shadowStrength = Clamp01(sun->shadowStrength);
  } else {
    l.sunDirection = glm::normalize(QuatFromEuler({50.0f, -30.0f, 0.0f}) * kForward);
    l.sunColor = {1.0f, 0.96f, 0.88f, 1.0f};
    l.shadows = true;
  }
  const RenderSettings defaults;
  const RenderSettings& s = settings_.empty() ? defaults : *settings_.front();
  l.skyColor = s.skyColor;
  l.horizonColor = s.horizonColor;
  l.groundColor = s.groundColor;
  l.ambientIntensity = s.ambientIntensity;
  l.fog = s.fog;
  l.fogStart = s.fogStart;
  l.fogEnd = std::max(s.fogEnd, s.fogStart + 0.01f);
  return l;
}

CameraPass RenderSystem::PassFromItems(const Camera& camera) {
  CameraPass pass;
  pass.target = camera.targetTexture();
  const int targetW = pass.target ? pass.target->width() : Screen::width();
  const int targetH = pass.target ? pass.target->height() : Screen::height();
  pass.viewportX = static_cast<int>(std::lround(camera.rect.x * targetW));
  pass.viewportY = static_cast<int>(std::lround(camera.rect.y * targetH));
  pass.viewportWidth = camera.pixelWidth();
  pass.viewportHeight = camera.pixelHeight();
  pass.clearFlags = std::clamp(static_cast<int>(camera.clearFlags), 0, 3);
  pass.backgroundColor = camera.backgroundColor;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.cameraPosition = camera.transform()->position();
  pass.lighting = SceneLighting();
  AddOpaqueAndTransparent(camera, pass);
  if (pass.lighting.shadows && camera.shadows && !pass.opaque.empty()) {
    Vec3 center;
    float radius = 0.0f;
    Mat4 lightView;
    FitShadows(camera, pass, center, radius, lightView);
    AddShadowCasters(pass, lightView, center, radius);
  }
  // Without casters every lookup would find the map clear (lit): skip the lookups, and leave
  // alone the map of an earlier frame, which must not show.
  if (pass.shadowCasters.empty()) pass.lighting.shadows = false;
  AddParticles(pass);
  return pass;
}

// [SECTION] Culling and batching ---------------------------------------------------------------

namespace {

/// The six planes (inward normals, xyz; distance, w) of a clip matrix's view volume.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  std::array<Vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vec4& p : planes)
    p /= glm::length(Vec3(p));
  return planes;
}

bool SphereVisible(const std::array<Vec4, 6>& planes, const Vec3& c, float r) {
  for (const Vec4& p : planes) {
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

/// True if the shadow of a sphere (c, r), cast along the light's direction for up to sweep
/// metres, can reach into the volume of planes: false once one plane has the whole swept
/// sphere behind it. The map fitting draws many casters whose shadow falls beside the view
/// (under the floor, behind the camera); they cost the rasteriser and shade nothing seen.
bool ShadowCanFallInto(const std::array<Vec4, 6>& planes, const Vec3& c, float r, const Vec3& light,
                       float sweep) {
  for (const Vec4& p : planes) {
    const float start = glm::dot(Vec3(p), c) + p.w;
    const float end = start + sweep * glm::dot(Vec3(p), light);
    if (std::max(start, end) < -r) return false;
  }
  return true;
}

/// The part [t0, t1] of the path c + light * t, t in [0, sweep], that passes within r of the
/// box [lo, hi] (through the box grown by r, which holds every such point); false if none.
bool ClipToBox(const Vec3& c, const Vec3& light, float sweep, float r, const Vec3& lo,
               const Vec3& hi, float& t0, float& t1) {
  t0 = 0.0f;
  t1 = sweep;
  for (int axis = 0; axis < 3; ++axis) {
    const float from = lo[axis] - r, to = hi[axis] + r;
    if (std::abs(light[axis]) < 1e-6f) {
      if (c[axis] < from || c[axis] > to) return false;
      continue;
    }
    float a = (from - c[axis]) / light[axis], b = (to - c[axis]) / light[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

/// Appends the instances of items to list as batches of one mesh (the item's field mesh) and
/// texture.
template <class Items, class Item>
void Batch(const Items& items, const Mesh* Item::*mesh, std::vector<InstanceData>& instances,
           std::vector<DrawBatch>& batches, bool transparent, bool byMeshOnly = false) {
  for (const Item* item : items) {
    const Texture* texture = byMeshOnly ? nullptr : item->texture;
    const Mesh* drawn = item->*mesh ? item->*mesh : item->mesh;
    if (batches.empty() || batches.back().mesh != drawn || batches.back().texture != texture) {
      batches.push_back({drawn, texture, transparent, static_cast<uint32_t>(instances.size()), 0});
    }
    instances.push_back(item->instance);
    ++batches.back().count;
  }
}

/// Into row: what turns a world offset into a height in the space of a mesh drawn with model
/// (height = dot(row, offset)). False for a mirroring or flattened model.
bool HeightsInMesh(const Mat4& model, Vec3& row) {
  const Vec3 a(model[0]), b(model[1]), c(model[2]);
  const float det = glm::dot(a, glm::cross(b, c));
  if (det <= 1e-12f) return false;
  row = glm::cross(c, a) / det;  // the second row of the inverse: world to mesh-space y
  return true;
}

/// mesh, or mesh without its bottom if it has one and that bottom faces away from a viewer
/// at eye (perspective: set) or looking along direction (orthographic). Back-face culling would
/// drop those triangles anyway, so the picture is the same. Bottoms seen nearly edge on (within
/// about half a degree) keep the whole mesh: there the rasteriser's rounding may still find a
/// sliver of them facing the viewer.
const Mesh* WithoutHiddenBottom(const Mesh* mesh, const Mat4& model, const Vec3* eye,
                                const Vec3& direction) {
  const Mesh* open = mesh->withoutBottom();
  Vec3 row;
  if (!open || !HeightsInMesh(model, row)) return mesh;
  const float bottom = mesh->boundsCenter().y - mesh->boundsExtents().y;
  const float slope = 0.01f * glm::length(row);
  if (eye) {
    // In the mesh's heights, and its distance in metres scaled the same way.
    const Vec3 offset = *eye - Vec3(model[3]);
    const float height = glm::dot(row, offset) - bottom;
    return height > slope * glm::length(offset) + 1e-3f ? open : mesh;
  }
  // The bottom's outward normal is along -row: turned away once it points along the view.
  return glm::dot(row, direction) < -slope * glm::length(direction) ? open : mesh;
}

/// The mesh to draw for something of radius metres whose centre is distance metres in front of
/// a camera: a coarser version once it covers only a few pixels.
const Mesh* LevelOfDetail(const Mesh* mesh, float radius, float distance, const Camera& camera) {
  const float halfHeight =
      camera.orthographic
          ? camera.orthographicSize
          : std::max(distance, 1e-3f) * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float pixels = radius / std::max(halfHeight, 1e-6f) * camera.pixelHeight() * 0.5f;
  if (pixels < 24.0f && mesh->coarser()) mesh = mesh->coarser();
  if (pixels < 8.0f && mesh->coarser()) mesh = mesh->coarser();
  return mesh;
}

}  // namespace

void RenderSystem::AddOpaqueAndTransparent(const Camera& camera, CameraPass& pass) {
  const auto planes = FrustumPlanes(pass.projection * pass.view);
  const Vec3 forward = camera.transform()->forward();
  std::vector<const Item*> opaque, transparent;
  const Vec3* eye = camera.orthographic ? nullptr : &pass.cameraPosition;
  for (Item& item : items_) {
    if (!SphereVisible(planes, item.center, item.radius)) {
      item.detail = item.drawn = nullptr;
      continue;
    }
    const float distance = glm::dot(item.center - pass.cameraPosition, forward);
    item.detail = LevelOfDetail(item.mesh, item.radius, distance, camera);
    item.drawn = WithoutHiddenBottom(item.detail, item.instance.model, eye, forward);
    item.distance = distance;
    (item.transparent ? transparent : opaque).push_back(&item);
  }
  // Runs of one mesh (now with its level of detail) and texture become one draw call each;
  // inside a run the nearest come first, so what they hide fails the depth test before it is
  // shaded (a floor below the one in front, the far side of the field).
  std::sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
    if (a->drawn != b->drawn) return std::less<const Mesh*>()(a->drawn, b->drawn);
    if (a->texture != b->texture) return std::less<const Texture*>()(a->texture, b->texture);
    return a->distance < b->distance;
  });
  // Farthest first, so nearer glass covers what is behind it.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Item* a, const Item* b) { return a->distance > b->distance; });
  pass.instances.reserve(opaque.size() + transparent.size());
  Batch(opaque, &Item::drawn, pass.instances, pass.opaque, false);
  // Large things (ground, walls) last: what they hide behind the small things then fails the
  // depth test before it is shaded.
  std::vector<float> largest(pass.opaque.size(), 0.0f);
  for (size_t b = 0, i = 0; b < pass.opaque.size(); ++b) {
    for (uint32_t n = 0; n < pass.opaque[b].count; ++n, ++i) {
      largest[b] = std::max(largest[b], opaque[i]->radius);
    }
  }
  std::vector<size_t> order(pass.opaque.size());
  for (size_t b = 0; b < order.size(); ++b)
    order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&largest](size_t a, size_t b) { return largest[a] < largest[b]; });
  std::vector<DrawBatch> sorted;
  for (size_t b : order)
    sorted.push_back(pass.opaque[b]);
  pass.opaque = std::move(sorted);
  Batch(transparent, &Item::drawn, pass.instances, pass.transparent, true);
}

void RenderSystem::FitShadows(const Camera& camera, CameraPass& pass, Vec3& center, float& radius,
                              Mat4& lightView) const {
  const Light* sun = lights_.empty() ? nullptr : lights_.front();
  // Shadows are needed only as far as the farthest thing in view that casts one: a tighter
  // map has smaller texels.
  const Vec3 forward = camera.transform()->forward();
  float farthestCaster = camera.nearClipPlane + 1.0f;
  for (const Item& item : items_) {
    if (!item.drawn || !item.castShadows || item.transparent) continue;
    farthestCaster = std::max(farthestCaster,
                              glm::dot(item.center - pass.cameraPosition, forward) + item.radius);
  }
  const float reach =
      std::min({sun ? sun->shadowDistance : 60.0f, camera.farClipPlane, farthestCaster});
  const float nearD = camera.nearClipPlane;
  const Transform* t = camera.transform();
  // The eight corners of the shadowed part of the view, in world space.
  std::vector<Vec3> corners;
  for (float d : {nearD, reach}) {
    float halfH = camera.orthographic ? camera.orthographicSize
                                      : d * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float halfW = halfH * camera.aspect();
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f})
        corners.push_back(t->TransformPoint({sx * halfW, sy * halfH, d}));
    }
  }
  // Fitting a sphere instead of a box keeps the map's size steady as the camera turns.
  center = Vec3(0.0f);
  for (const Vec3& c : corners)
    center += c;
  center /= float(corners.size());
  radius = 0.0f;
  for (const Vec3& c : corners)
    radius = std::max(radius, glm::length(c - center));
  radius = std::ceil(radius);

  const Vec3 dir = pass.lighting.sunDirection;
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 rotation = kMirrorZ * glm::mat4_cast(glm::inverse(LookRotation(dir, up)));
  // Snap the centre to whole texels so shadow edges do not crawl while the camera moves.
  Vec3 c = Vec3(rotation * Vec4(center, 1.0f));
  const float texel = 2.0f * radius / kShadowMapSize;
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  lightView = glm::translate(Mat4(1.0f), -c) * rotation;
  const Mat4 projection =
      glm::ortho(-radius, radius, -radius, radius, -(radius + kShadowCasterReach), radius);
  pass.lighting.shadowViewProjection = projection * lightView;
}

void RenderSystem::AddShadowCasters(CameraPass& pass, const Mat4& lightView, const Vec3& center,
                                    float radius) {
  // What can show a shadow: the camera's view volume, cut off where the map's sphere ends.
  std::array<Vec4, 6> view = FrustumPlanes(pass.projection * pass.view);
  const Vec3 towardsCamera = Vec3(view[5]);  // the far plane's inward normal
  const float farthest = radius - glm::dot(towardsCamera, center - pass.cameraPosition);
  view[5].w = farthest - glm::dot(towardsCamera, pass.cameraPosition);
  const Vec3 sun = pass.lighting.sunDirection;
  // Far enough along the light to cross the whole map.
  const float sweep = 2.0f * radius + kShadowCasterReach;
  // A shadow shows only on something in view that receives it: past the box round those, a
  // caster's shadow falls on nothing seen (through the floor, into the ground below the goo).
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Item& item : items_) {
    if (!item.drawn || item.instance.params.x < 0.5f) continue;
    // The box round the mesh's own box as the model turns and scales it (a bounding sphere
    // would reach far below a wide, flat floor).
    const Mat4& m = item.instance.model;
    const Vec3 e = item.mesh->boundsExtents();
    const Vec3 half =
        glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
    const Vec3 mid = Vec3(m * Vec4(item.mesh->boundsCenter(), 1.0f));
    lo = glm::min(lo, mid - half);
    hi = glm::max(hi, mid + half);
  }
  std::vector<Item*> casters;
  for (Item& item : items_) {
    if (!item.castShadows || item.transparent) continue;
    const Vec3 p = Vec3(lightView * Vec4(item.center, 1.0f));
    const float r = radius + item.radius;
    if (std::abs(p.x) > r || std::abs(p.y) > r) continue;
    if (p.z < -r || p.z > radius + kShadowCasterReach + item.radius) continue;
    float t0 = 0.0f, t1 = 0.0f;
    if (!ClipToBox(item.center, sun, sweep, item.radius, lo, hi, t0, t1)) continue;
    if (!ShadowCanFallInto(view, item.center + sun * t0, item.radius, sun, t1 - t0)) continue;
    // Casters the camera sees keep the detail it draws them with; the others are drawn coarse.
    item.cast = item.detail;
    if (!item.cast) {
      item.cast = item.mesh;
      while (item.cast->coarser())
        item.cast = item.cast->coarser();
    }
    // Only solids have their faces turned from the sun culled in the map.
    if (item.cast->closed())
      item.cast = WithoutHiddenBottom(item.cast, item.instance.model, nullptr, sun);
    casters.push_back(&item);
  }
  std::stable_sort(casters.begin(), casters.end(), [](const Item* a, const Item* b) {
    return std::less<const Mesh*>()(a->cast, b->cast);
  });
  Batch(casters, &Item::cast, pass.shadowInstances, pass.shadowCasters, false, true);
}

void RenderSystem::AddParticles(CameraPass& pass) const {
  for (const ParticleSystem* system : particleSystems_) {
    if (system->particles().empty()) continue;
    const Mat4& toWorld = system->transform()->localToWorldMatrix();
    const Quat objectRotation = system->transform()->rotation();
    const float style = static_cast<float>(system->style);
    for (const ParticleSystem::Particle& p : system->particles()) {
      ParticleInstance out;
      Vec3 position = p.position;
      Quat rotation = p.rotation;
      if (!system->worldSpace) {
        position = Vec3(toWorld * Vec4(position, 1.0f));
        rotation = objectRotation * rotation;
      }
      const Color c = system->ColorOf(p);
      out.positionSize = Vec4(position, system->SizeOf(p));
      out.color = {c.r, c.g, c.b, c.a};
      out.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
      out.params = {style, 0.0f, 0.0f, 0.0f};
      pass.particles.push_back(out);
    }
  }
}

// [SECTION] Pictures ---------------------------------------------------------------------------

bool RenderSystem::ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  return backend_->ReadScreen(rgba, width, height);
}

bool RenderSystem::ReadTexturePixels(const Texture& texture, std::vector<uint8_t>& rgba) {
  return backend_->ReadTexture(texture, rgba);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path, std::string& error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadScreenPixels(rgba, w, h) || w <= 0 || h <= 0) {
    error = "no frame has been drawn into pixels (screenshots need the window)";
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = 255;  // the screen has no transparency
  if (!WritePngFile(path, w, h, rgba, &error)) return false;
  return true;
}

}  // namespace engine
