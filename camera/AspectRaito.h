#pragma once

#include <vector>

#include "camera/AspectFilter.h"
#include "foundation/Singleton.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

/// Frames an orthographic camera for the device: of the reference formats in filters, the one
/// whose aspect is closest to the screen's gives the camera its orthographic size (ties keep
/// the earlier format; a format with a zero side never stays best if another follows).
class AspectRaito : public Tavi::Singleton<AspectRaito> {
  HR_COMPONENT(AspectRaito)

  std::vector<AspectFilter> filters;

  template <class V>
  void Reflect(V& v) {
    v("filters", filters);
  }

  /// The camera on the same object, found on first use.
  engine::Camera* Camera();
  /// The filter chosen for a screen aspect (an empty filter for an empty list).
  AspectFilter Best(float screenAspect) const;

  /// Applies the best format's orthographic size and logs it.
  void Start() override;

 private:
  engine::Ref<engine::Camera> camera_;
};
