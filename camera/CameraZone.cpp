/*
 * Lets through only colliders with a Player on their object or its parents, then passes the zone's
 * direction to MVCamera.
 */
#include "camera/CameraZone.h"

#include "actors/Player.h"
#include "camera/MVCamera.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

HR_REGISTER_COMPONENT(CameraZone, "CameraZone")

void CameraZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->GetComponentInParent<Player>()) return;
  if (MVCamera* views = MVCamera::instance.get()) views->ChangeView(direction);
}
