#include "camera/MVCamera.h"

#include "actors/Player.h"
#include "camera/CameraController.h"
#include "camera/VCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

HR_REGISTER_COMPONENT(MVCamera, "MVCamera")

namespace {

VCamera* MakeView(const char* name) {
  return engine::World::Current().CreateGameObject(name)->AddComponent<VCamera>();
}

}  // namespace

void MVCamera::ChangeView(ViewDirection direction) {
  CameraController* camera = CameraController::instance.get();
  if (direction == cvd || !camera) return;
  // A glide already running keeps the camera; the request is dropped rather than recorded, so
  // cvd always names the view the camera is turning to and a later zone can still turn it.
  if (camera->isBlitting) return;
  cvd = direction;
  camera->BlitView(View(cvd));
}

VCamera* MVCamera::View(ViewDirection direction) const {
  switch (direction) {
    case ViewDirection::Back:
      return back.get();
    case ViewDirection::Forward:
      return forward.get();
    case ViewDirection::Left:
      return left.get();
    case ViewDirection::Right:
      return right.get();
  }
  return nullptr;
}

void MVCamera::Start() {
  CameraController* camera = CameraController::instance.get();
  Player* player = engine::FindObjectOfType<Player>();
  if (!camera || !player) return;
  back = MakeView("back");
  forward = MakeView("forward");
  left = MakeView("left");
  right = MakeView("right");

  const engine::Vec3 eye = camera->transform()->position();
  const engine::Vec3 start = player->transform()->position();
  const float d = glm::length(start - eye);
  // Measured from where the contestant starts, so that the three views stand round it on any
  // course, not only on one whose start is the world origin.
  forward->transform()->set_position(start + engine::kForward * d);
  left->transform()->set_position(start - engine::kRight * d);
  right->transform()->set_position(start + engine::kRight * d);
  back->transform()->set_position(eye);
  for (VCamera* view : {back.get(), forward.get(), left.get(), right.get()}) {
    engine::Vec3 at = view->transform()->position();
    at.y = eye.y;
    view->transform()->set_position(at);
    view->Save(player->transform(), camera->lookOffset);
  }
}

void MVCamera::Update() {
  if (!engine::Input::GetActionDown(kLeftViewAction)) return;
  if (CameraController* camera = CameraController::instance.get()) camera->BlitView(left.get());
}
