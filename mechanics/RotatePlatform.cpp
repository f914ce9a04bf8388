/*
 * Spins its object every frame and hands a player that touches it to a RotatePlatformTracker,
 * which does the carrying from then on.
 */
#include "mechanics/RotatePlatform.h"

#include "actors/Player.h"
#include "mechanics/RotatePlatformTracker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(RotatePlatform, "RotatePlatform")

void RotatePlatform::Update() {
  transform()->Rotate(direction * engine::Time::deltaTime());
}

void RotatePlatform::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  Player* player = other->GetComponentInParent<Player>();
  if (!player) return;  // bots are never carried
  if (other->GetComponent<RotatePlatformTracker>()) return;
  // Track has to follow at once: a tracker whose Update finds no platform destroys itself.
  other->AddComponent<RotatePlatformTracker>()->Track(this, player);
}
