/*
 * Start resolves the components beside it and seeds the mouse look, which each fixed step then
 * drives with the joystick direction.
 */
#include "camera/FirstPersonController.h"

#include "camera/CameraController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"

HR_REGISTER_COMPONENT(FirstPersonController, "FirstPersonController")

void FirstPersonController::Start() {
  m_Camera = GetComponent<engine::Camera>();
  cc = GetComponent<CameraController>();
  InitView();
}

void FirstPersonController::InitView() {
  // Repeats the lookup so that InitView also works when called before Start.
  if (!cc) cc = GetComponent<CameraController>();
  if (!cc || !cc->target) return;
  m_MouseLook.Init(cc->target.get(), transform(), cc.get());
}

void FirstPersonController::FixedUpdate() {
  if (!cc || !cc->fakeTarget) return;
  // A transition or blit moves the camera itself, so look input must not turn it meanwhile.
  if (cc->isTransiting || cc->isBlitting) return;
  m_MouseLook.LookRotation(cc->fakeTarget.get(), transform(),
                           engine::Joystick::Get("Rotate").Direction(), engine::Time::deltaTime());
}
