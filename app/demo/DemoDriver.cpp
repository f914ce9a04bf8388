/*
 * Update turns the two joysticks and the hop key into yaw, ground movement and height; LateUpdate
 * then places the camera from the finished position and the same yaw. Start must record the
 * camera's offset and rotation first, as every later camera pose is those two turned by yaw_.
 */
#include "app/demo/DemoDriver.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

namespace app {

HR_REGISTER_COMPONENT(DemoDriver, "DemoDriver")

namespace {
constexpr float kGravity = 20.0f;
}

void DemoDriver::Start() {
  groundY_ = transform()->position().y;
  if (!cameraTransform) return;
  cameraOffset_ = cameraTransform->position() - transform()->position();
  cameraRotation_ = cameraTransform->rotation();
}

void DemoDriver::Update() {
  const float dt = engine::Time::deltaTime();
  yaw_ += engine::Joystick::GetHorizontalAxis("Rotate") * turnSpeed * dt;
  const engine::Vec2 push = engine::Joystick::Get("Player").Direction();
  engine::Vec3 p = transform()->position();
  // Small pushes are ignored, which also keeps a zero direction out of LookRotation.
  if (glm::length(push) > 0.1f) {
    const engine::Quat turn = engine::AngleAxis(yaw_, engine::kUp);
    const engine::Vec3 forward = turn * engine::kForward, right = turn * engine::kRight;
    // Not normalised, so a half push moves at half speed.
    const engine::Vec3 way = right * push.x + forward * push.y;
    p += way * speed * dt;
    transform()->set_rotation(engine::LookRotation(way));
  }
  // The small tolerance absorbs float rounding at rest; a hop can start only from the ground. With
  // the defaults it rises about 6 * 6 / (2 * 20) = 0.9 m.
  const bool grounded = p.y <= groundY_ + 1e-4f;
  if (grounded && engine::Input::GetKeyDown(engine::Key::Space)) verticalSpeed_ = hopSpeed;
  verticalSpeed_ -= kGravity * dt;
  p.y += verticalSpeed_ * dt;
  if (p.y < groundY_) {
    p.y = groundY_;
    verticalSpeed_ = 0.0f;
  }
  transform()->set_position(p);
}

void DemoDriver::LateUpdate() {
  if (!cameraTransform) return;
  const engine::Quat turn = engine::AngleAxis(yaw_, engine::kUp);
  engine::Vec3 target = transform()->position();
  target.y = groundY_;  // the camera does not hop along
  cameraTransform->set_position(target + turn * cameraOffset_);
  cameraTransform->set_rotation(turn * cameraRotation_);
}

}  // namespace app
