#pragma once

#include "camera/CameraController.h"
#include "platform/core/Component.h"

/// A zone that switches the camera's framing once: the first time the player's contestant
/// touches it, the camera blends to viewType and the zone's object goes away.
class FOVZone : public engine::Component {
  HR_COMPONENT(FOVZone)

  CameraController::ViewType viewType = CameraController::ViewType::TopDown;

  template <class V>
  void Reflect(V& v) {
    v("viewType", viewType);
    engine::CheckField(v, "viewType",
                       viewType == CameraController::ViewType::TopDown ||
                           viewType == CameraController::ViewType::Forward,
                       "expected 0 (TopDown) or 1 (Forward)");
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Touched(engine::GameObject* other);
};
