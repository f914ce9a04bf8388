#pragma once

#include "camera/ViewDirection.h"
#include "platform/core/Component.h"
#include "platform/data/JsonFieldReader.h"

/// A zone that turns the multi-view camera to one of its four directions when the player's
/// contestant enters it; bots pass without effect.
class CameraZone : public engine::Component {
  HR_COMPONENT(CameraZone)

  ViewDirection direction = ViewDirection::Back;

  template <class V>
  void Reflect(V& v) {
    v("direction", direction);
    engine::CheckField(v, "direction",
                       static_cast<int>(direction) >= 0 && static_cast<int>(direction) <= 3,
                       "expected 0 (Back), 1 (Forward), 2 (Left) or 3 (Right)");
  }

  void OnTriggerEnter(engine::Collider& other) override;
};
