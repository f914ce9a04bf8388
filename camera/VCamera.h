#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

/// A virtual camera: an empty viewpoint that keeps its offset to a contestant and looks at a
/// point above it, ready for the main camera to glide to (CameraController::BlitView).
class VCamera : public engine::Component {
  HR_COMPONENT(VCamera)

  /// The transform followed.
  engine::Ref<engine::Transform> target;
  /// Target position minus own position (metres).
  engine::Vec3 offset{0.0f};
  /// Added to the target position to get the look point (metres).
  engine::Vec3 lookOffset{0.0f};

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("offset", offset);
    v("lookOffset", lookOffset);
  }

  /// Follows followed from where this viewpoint stands now, looking at it + look.
  void Save(engine::Transform* followed, const engine::Vec3& look);
  /// Keeps the offset to the target and looks at it, after every per-frame update.
  void LateUpdate() override;
};
