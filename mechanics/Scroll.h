#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class RawImage;
}

/// Scrolls the picture on its object upwards through its texture, speed texture heights per
/// second: a moving backdrop.
class Scroll : public engine::Component {
  HR_COMPONENT(Scroll)

  /// Texture units per second.
  float speed = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
  }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::RawImage> image_;
};
