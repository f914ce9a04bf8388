#include "camera/CameraZone.h"

#include "actors/Player.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

HR_REGISTER_COMPONENT(CameraZone, "CameraZone")

void CameraZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->GetComponentInParent<Player>()) return;
  // The multi-view camera turns the main camera to direction; until the game has one, the
  // player passes without effect, like the bots.
}
