#pragma once

#include "camera/MouseLook.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}
class CameraController;

/// The free-look input of the main camera: every physics step it feeds the "Rotate" joystick
/// to its MouseLook, which orbits the camera round the contestant while the stick is pushed.
class FirstPersonController : public engine::Component {
  HR_COMPONENT(FirstPersonController)

  MouseLook m_MouseLook;
  /// The camera on the same object.
  engine::Ref<engine::Camera> m_Camera;
  /// The camera controller on the same object.
  engine::Ref<CameraController> cc;

  template <class V>
  void Reflect(V& v) {
    v("m_MouseLook", m_MouseLook);
  }

  /// The look starts from the controller's target's local rotation and the camera's own.
  void InitView();

  /// Finds the camera and the controller on its object and starts the look.
  void Start() override;
  /// One look step, unless the camera is gliding or blitting.
  void FixedUpdate() override;
};
