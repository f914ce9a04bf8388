/*
 * Gathers the rigid bodies under an object and releases a randomly picked one on each call of
 * DroppingParts, first directly from Start and then through a Repeating routine.
 */
#include "mechanics/PipesDown.h"

#include "mechanics/Repeating.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(PipesDown, "PipesDown")

namespace {
constexpr float kDropPeriod = 20.0f;
}

void PipesDown::Start() {
  howMuchPartsItDrops = 0;
  allMyParts.clear();
  for (engine::Rigidbody* part : gameObject()->GetComponentsInChildren<engine::Rigidbody>()) {
    allMyParts.emplace_back(part);
  }
  DroppingParts();
  // The first delay is a full period because the call above has already made the drop at time
  // zero.
  StartRoutine(Repeating(kDropPeriod, kDropPeriod, [this] { DroppingParts(); }));
}

void PipesDown::DroppingParts() {
  if (allMyParts.empty()) return;
  whatPart = engine::Random::Range(0, static_cast<int>(allMyParts.size()));
  engine::Rigidbody* part = allMyParts[static_cast<size_t>(whatPart)].get();
  if (!part) return;
  for (engine::Collider* c : part->gameObject()->GetComponents<engine::Collider>()) {
    c->set_isTrigger(true);
  }
  part->set_useGravity(true);
  // A kinematic body ignores gravity, so both settings are needed for the piece to fall.
  part->set_isKinematic(false);
  ++howMuchPartsItDrops;
}
