/*
 * On start the component either destroys itself or leaves its parent and measures an offset to the
 * Player, which every late update then uses to place it.
 */
#include "camera/CameraFollow.h"

#include "actors/Player.h"
#include "camera/CameraController.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Cursor.h"

HR_REGISTER_COMPONENT(CameraFollow, "CameraFollow")

void CameraFollow::Start() {
  const CameraController* controller = gameObject()->GetComponentInParent<CameraController>();
  if (controller && !controller->straighView) {
    engine::Destroy(this);
    return;
  }
  if (Player* player = engine::FindObjectOfType<Player>()) target = player->transform();
  transform()->DetachFromParent();
  engine::Cursor::set_visible(true);
  // Comes after the target lookup because UpdateOffset keeps the old offset when there is no
  // target.
  UpdateOffset();
}

void CameraFollow::UpdateOffset() {
  if (target) offset = target->position() - transform()->position();
}

void CameraFollow::LateUpdate() {
  if (!isFollowing_ || !target) return;
  // With dampen 0.25 a quarter of the remaining gap closes each frame.
  transform()->set_position(
      glm::mix(transform()->position(), target->position() - offset, engine::Clamp01(dampen)));
}
