#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace app {

/// Lets the person at the screen run the demo's contestant: the "Player" joystick moves it
/// relative to the camera, Space (or the gamepad's A) hops, the "Rotate" joystick swings the
/// camera round it. The camera keeps the offset and angle it was placed at.
class DemoDriver : public engine::Component {
  HR_COMPONENT(DemoDriver)
  engine::Ref<engine::Transform> cameraTransform;
  /// Metres per second.
  float speed = 4.0f;
  /// Upward speed of a hop in metres per second.
  float hopSpeed = 6.0f;
  /// Degrees per second the camera swings at full "Rotate".
  float turnSpeed = 90.0f;

  template <class V>
  void Reflect(V& v) {
    v("cameraTransform", cameraTransform);
    v("speed", speed);
    v("hopSpeed", hopSpeed);
    v("turnSpeed", turnSpeed);
  }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Vec3 cameraOffset_{0.0f};
  engine::Quat cameraRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float yaw_ = 0.0f;
  float groundY_ = 0.0f;
  float verticalSpeed_ = 0.0f;
};

}  // namespace app
