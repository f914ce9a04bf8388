/*
 * Gives a bot that enters the trigger a new way item index.
 */
#include "actors/WayPointReset.h"

#include "actors/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

HR_REGISTER_COMPONENT(WayPointReset, "WayPointReset")

void WayPointReset::OnTriggerEnter(engine::Collider& other) {
  // The collider may sit on a child of the bot, so the search includes the parents.
  Enemy* bot = other.gameObject()->GetComponentInParent<Enemy>();
  if (!bot) return;
  engine::Log::Info("set new waypoint!");
  bot->SetNewWayId(wayId);
}
