/*
 * Carries a contestant by parenting it to a turntable for as long as the two stay close. Track
 * supplies both references, then Update tests the distance each frame and either attaches the
 * contestant or detaches it and ends the component.
 */
#include "mechanics/RotatePlatformTracker.h"

#include "actors/BaseActor.h"
#include "mechanics/RotatePlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

HR_REGISTER_COMPONENT(RotatePlatformTracker, "RotatePlatformTracker")

namespace {
/// How close (metres) a collider of the turntable must be for the contestant to stay on it.
constexpr float kReach = 0.5f;
}  // namespace

void RotatePlatformTracker::Track(RotatePlatform* platform, BaseActor* actor) {
  tracker = platform;
  ba = actor;
}

bool RotatePlatformTracker::NearPlatform() const {
  const RotatePlatform* platform = tracker.get();
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), kReach)) {
    // Only a collider on the very object that holds the RotatePlatform counts; one on a child
    // object does not match.
    if (c->gameObject()->GetComponent<RotatePlatform>() == platform) return true;
  }
  return false;
}

void RotatePlatformTracker::Update() {
  RotatePlatform* platform = tracker.get();
  if (!platform) {
    // The turntable is gone with its scene part: nothing to follow.
    if (BaseActor* actor = ba.get(); actor && actor->transform()->parent()) {
      actor->transform()->SetParent(nullptr, true);
    }
    engine::Destroy(this);
    return;
  }
  BaseActor* actor = ba.get();
  if (!actor) return;
  if (NearPlatform()) {
    // Parenting happens once, on the first near frame; later frames find the parent already right
    // and leave it.
    if (actor->transform()->parent() != platform->transform()) {
      actor->transform()->SetParent(platform->transform(), true);
    }
    return;
  }
  actor->transform()->SetParent(nullptr, true);
  tracker = nullptr;
  engine::Destroy(this);
}
