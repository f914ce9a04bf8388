/*
 * Picks a new place for the mark each time it is enabled: a random distance along its parent's z
 * axis, then, once the crumble has begun, the centre of the safe panel nearest to that spot.
 */
#include "mechanics/BigArmMark.h"

#include "mechanics/BigArmCrumble.h"
#include "mechanics/BigArmFloor.h"
#include "mechanics/BigArmPanel.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(BigArmMark, "BigArmMark")

void BigArmMark::OnEnable() {
  engine::Vec3 at = transform()->localPosition();
  at.x = 0.0f;
  at.z = engine::Random::Range(nearDistance, farDistance);
  transform()->set_localPosition(at);
  if (!crumble || !crumble->begun() || !crumble->floor()) return;
  const BigArmPanel* ground = crumble->floor()->NearestSafePanel(transform()->position());
  if (!ground) return;
  engine::Vec3 onIt = ground->transform()->position();
  // Only x and z come from the panel; the mark keeps its own height.
  onIt.y = transform()->position().y;
  transform()->set_position(onIt);
}
