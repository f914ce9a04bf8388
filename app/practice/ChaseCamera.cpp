/*
 * Eases the camera towards the contestant's position plus offset; the first LateUpdate that finds
 * a player jumps straight there.
 */
#include "app/practice/ChaseCamera.h"

#include <algorithm>

#include "actors/Player.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

HR_REGISTER_COMPONENT(ChaseCamera, "ChaseCamera")

void ChaseCamera::LateUpdate() {
  if (!target_) {
    Player* player = engine::FindObjectOfType<Player>();
    if (!player) return;
    target_ = player->transform();
    transform()->set_position(target_->position() + offset);
  }
  const engine::Vec3 at = transform()->position();
  const engine::Vec3 wanted = target_->position() + offset;
  // At 0.2 a 10 m gap shrinks to 8 m, then 6.4 m; the clamp prevents overshoot.
  transform()->set_position(at + (wanted - at) * std::clamp(dampen, 0.0f, 1.0f));
}

}  // namespace app
