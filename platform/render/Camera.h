#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Ray.h"
#include "platform/render/Texture.h"

namespace engine {

/// A viewpoint that draws the scene onto the screen or into a render texture. It looks along
/// its object's forward axis (+Z) with the object's up (+Y) upwards.
///
/// Screen points are in pixels of what the camera draws into (the screen, or its target
/// texture) with the origin at the top left and y growing downwards; z is the distance in
/// metres in front of the camera.
class Camera : public Component {
  HR_COMPONENT(Camera)
  /// What the camera does with its picture before drawing (values in data: 0 to 3).
  enum class ClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

  /// Vertical field of view in degrees (perspective cameras).
  float fieldOfView = 60.0f;
  bool orthographic = false;
  /// Half the height of the view in metres (orthographic cameras).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Cameras draw in ascending depth; a higher one draws over a lower one.
  float depth = 0.0f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  /// Fill colour with SolidColor.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Part of the target drawn into, as fractions (x, y from the top left, width, height).
  Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Draws the sun's shadows (small studio pictures can save the time).
  bool shadows = true;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("rect", rect);
    v("shadows", shadows);
    v("targetTexture", targetTexture_);
  }

  /// The enabled camera tagged "MainCamera" (the first one); without such a camera, the
  /// enabled camera drawing to the screen with the lowest depth; null if there is none.
  static Camera* main();
  /// Every enabled camera of the current world, in the order they draw.
  static std::vector<Camera*> allCameras();

  /// The render texture this camera draws into; null draws onto the screen.
  Texture* targetTexture() const { return targetTexture_.get(); }
  void set_targetTexture(Texture* texture) { targetTexture_ = texture; }

  /// Size in pixels of the area drawn into (the target or screen, times rect).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World to the camera's view space, as the renderer uses it (looking along -Z: the game's
  /// left-handed frame is mirrored here so the picture is not flipped).
  Mat4 worldToCameraMatrix() const;
  /// View space to clip space (OpenGL conventions, depth -1 to 1).
  Mat4 projectionMatrix() const;

  /// Pixel position of a world point (see the class comment); z < 0 behind the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// The world point at screen pixel (x, y) and z metres in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  /// The world point as fractions of the view (0..1, y from the bottom, like viewport rects
  /// of other engines) and z metres in front.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  /// The ray from the camera through screen pixel (x, y), starting on the near plane.
  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ScreenPointToRay(const Vec3& screen) const { return ScreenPointToRay(Vec2(screen)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Width and height of the whole target (texture or screen) in pixels.
  Vec2 targetSize() const;
  Ref<Texture> targetTexture_;
};

}  // namespace engine
