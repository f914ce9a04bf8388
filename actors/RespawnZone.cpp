/*
 * Puts a contestant that hits the zone back on the course. Start gathers the way points once; each
 * collision then picks one, stops the body and moves the contestant near that point.
 */
#include "actors/RespawnZone.h"

#include "actors/BaseActor.h"
#include "actors/LevelError.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(RespawnZone, "RespawnZone")

void RespawnZone::Start() {
  wp.clear();
  for (WayPoint* point : gameObject()->GetComponentsInChildren<WayPoint>())
    wp.emplace_back(point);
}

void RespawnZone::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* touching = collision.collider()->gameObject();
  if (!touching->GetComponentInParent<BaseActor>()) return;
  if (wp.empty()) ThrowLevelError(this, "expected a WayPoint below the respawn zone");
  // The pick indexes wp without a further check, so Range must leave its upper bound out: 3 points
  // give 0, 1 or 2.
  const int pick = engine::Random::Range(0, static_cast<int>(wp.size()));
  const WayPoint* point = wp[static_cast<size_t>(pick)].get();
  if (!point) ThrowLevelError(this, "one of its way points is gone");
  // Without this the speed of the fall would carry on from the new spot.
  if (auto* rigidbody = touching->GetComponentInParent<engine::Rigidbody>()) {
    rigidbody->set_velocity(engine::Vec3{0.0f});
  }
  const engine::Vec3 spot = point->GetRandomPosition();
  if (auto* agent = touching->GetComponentInParent<engine::NavMeshAgent>()) {
    agent->Warp(spot);
  } else {
    collision.transform()->set_position(spot);
  }
}
