/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen. The conversions share those two matrices, computed
 * anew on each call, and the pixel area given by targetSize and rect. Screen y runs down from the
 * top while viewport y runs up, so each crossing between them flips y.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace engine {

HR_REGISTER_COMPONENT(Camera, "Camera")

namespace {
// Objects face +Z but view space looks along -Z: for an unrotated camera at the origin, (0, 0, 5)
// becomes (0, 0, -5).
const Mat4 kMirrorZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
}

Camera* Camera::main() {
  World* world = World::TryCurrent();
  RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
  return system ? system->mainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* world = World::TryCurrent();
  RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
  return system ? system->camerasInDrawOrder() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
  const int flags = static_cast<int>(clearFlags);
  if (flags < 0 || flags > 3) {
    Log::Errorf(
        "Camera '{}': clearFlags {} is not 0 (sky), 1 (colour), 2 (depth) or 3 (nothing); "
        "drawing the sky",
        gameObject()->name(), flags);
    clearFlags = ClearFlags::Skybox;
  }
  gameObject()->world()->GetSystem<RenderSystem>().Add(this);
}

void Camera::OnDisable() {
  if (auto* system = gameObject()->world()->FindSystem<RenderSystem>()) system->Remove(this);
}

Vec2 Camera::targetSize() const {
  if (const Texture* t = targetTexture()) return {float(t->width()), float(t->height())};
  return {float(Screen::width()), float(Screen::height())};
}

int Camera::pixelWidth() const {
  // rect.z is a fraction of the target's width: 0.5 of 1920 gives 960. The minimum of 1 keeps
  // aspect and ScreenToNdc from dividing by zero.
  return std::max(1, static_cast<int>(std::lround(targetSize().x * rect.z)));
}

int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(std::lround(targetSize().y * rect.w)));
}

float Camera::aspect() const {
  return float(pixelWidth()) / float(pixelHeight());
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The object's scale is left out, so it cannot distort the view.
  const Mat4 pose = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return kMirrorZ * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  // A near plane at 0, or a far plane equal to it, would leave a perspective matrix that cannot be
  // inverted for the screen conversions.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    // orthographicSize is half the visible height: 5 at aspect 2 shows an area 20 wide and 10
    // high.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix() * view;
  // w reaches 0 in the camera's own plane. Points behind the camera keep a negative w, and the
  // returned depth, -view.z, is negative for them too.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 vp = WorldToViewportPoint(world);
  const Vec2 size = targetSize();
  const float left = rect.x * size.x, top = rect.y * size.y;
  return {left + vp.x * pixelWidth(), top + (1.0f - vp.y) * pixelHeight(), vp.z};
}

namespace {
/// Normalised device coordinates of a screen pixel for a camera.
Vec2 ScreenToNdc(const Camera& cam, const Vec2& screen, const Vec4& rect, const Vec2& size) {
  const float left = rect.x * size.x, top = rect.y * size.y;
  const float u = (screen.x - left) / cam.pixelWidth();
  const float v = 1.0f - (screen.y - top) / cam.pixelHeight();
  // Undoes WorldToScreenPoint: on a full 1920x1080 target, pixel (960, 270) gives u 0.5 and v
  // 0.75, hence (0, 0.5).
  return {u * 2.0f - 1.0f, v * 2.0f - 1.0f};
}
}  // namespace

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec2 ndc = ScreenToNdc(*this, screen, rect, targetSize());
  const Mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  Vec4 a = inverse * Vec4(ndc, -1.0f, 1.0f);
  Vec4 b = inverse * Vec4(ndc, 1.0f, 1.0f);
  // Unprojected points need the division by w. The ray starts on the near plane, not at the
  // camera's position.
  const Vec3 nearPoint = Vec3(a) / a.w, farPoint = Vec3(b) / b.w;
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec2 ndc = ScreenToNdc(*this, Vec2(screen), rect, targetSize());
  const Mat4 inverseProjection = glm::inverse(projectionMatrix());
  // The view-space point on this pixel's line at depth z (view space looks along -Z).
  Vec4 onNear = inverseProjection * Vec4(ndc, -1.0f, 1.0f);
  Vec3 p = Vec3(onNear) / onNear.w;
  Vec3 view;
  if (orthographic) {
    // Orthographic lines of sight are parallel, so x and y do not change with depth.
    view = Vec3(p.x, p.y, -screen.z);
  } else {
    // Slides the near-plane point along its line from the eye: (0.1, 0, -0.5) at depth 5 is scaled
    // by 10 to (1, 0, -5).
    view = p * (screen.z / -p.z);
  }
  const Vec4 world = glm::inverse(worldToCameraMatrix()) * Vec4(view, 1.0f);
  return Vec3(world);
}

}  // namespace engine
