#include "camera/FirstPersonController.h"

#include "camera/CameraController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/ui/JoystickInput.h"

HR_REGISTER_COMPONENT(FirstPersonController, "FirstPersonController")

namespace {

/// The "Rotate" joystick: the on-screen stick while a finger holds it, else the keys and the
/// gamepad stick of the same name.
engine::Vec2 LookInput() {
  const engine::JoystickInput::State onScreen =
      engine::World::Current().GetSystem<engine::JoystickInput>().Get("Rotate");
  if (onScreen.held) return onScreen.axes;
  return engine::Joystick::Get("Rotate").Direction();
}

}  // namespace

void FirstPersonController::Start() {
  m_Camera = GetComponent<engine::Camera>();
  cc = GetComponent<CameraController>();
  InitView();
}

void FirstPersonController::InitView() {
  if (!cc) cc = GetComponent<CameraController>();
  if (!cc || !cc->target) return;
  m_MouseLook.Init(cc->target.get(), transform(), cc.get());
}

void FirstPersonController::FixedUpdate() {
  if (!cc || !cc->fakeTarget) return;
  if (cc->isTransiting || cc->isBlitting) return;
  m_MouseLook.LookRotation(cc->fakeTarget.get(), transform(), LookInput(),
                           engine::Time::deltaTime());
}
