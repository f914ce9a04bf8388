#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

/// Pulls a perspective camera forward on screens narrower than the reference portrait format,
/// so that a course framed for that format stays in view: local z = startZ + depth ×
/// clamp(reference aspect − screen aspect, 0, 1). A screen as wide as the reference or wider
/// keeps the camera where the level put it. Put it before the CameraController on the camera,
/// so the follow offset is taken from the shifted place.
class CameraAspect3D : public engine::Component {
  HR_COMPONENT(CameraAspect3D)

  /// Reference format (pixels).
  float width = 960.0f;
  float height = 1600.0f;
  /// Largest forward shift along the local z (metres).
  float depth = 5.0f;
  /// The camera on the same object.
  engine::Ref<engine::Camera> Cam;
  /// The local z at creation.
  float startZ = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("width", width);
    v("height", height);
    v("depth", depth);
  }

  /// Sets the local z for the screen's size now.
  void UpdateAspect();
  /// How far forward a screen of this size moves the camera (metres).
  float ShiftFor(float screenWidth, float screenHeight) const;

  void Awake() override;
};
