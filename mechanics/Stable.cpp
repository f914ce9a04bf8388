/*
 * Keeps a panel's body kinematic from Start until a contestant hits it, while isBlock decides both
 * whether that hit counts and whether the navigation obstacle is on.
 */
#include "mechanics/Stable.h"

#include "mechanics/Contestants.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(Stable, "Stable")

engine::Rigidbody* Stable::body() const {
  return gameObject()->GetComponentInChildren<engine::Rigidbody>(true);
}

engine::NavMeshObstacle* Stable::obstacle() const {
  return gameObject()->GetComponentInChildren<engine::NavMeshObstacle>(true);
}

void Stable::SetBlock(bool block) {
  isBlock = block;
  if (engine::NavMeshObstacle* hole = obstacle()) hole->set_enabled(block);
}

void Stable::Awake() {
  // Assigns the flag to itself; the point is the obstacle, whose saved state may disagree with it.
  SetBlock(isBlock);
}

void Stable::Start() {
  if (engine::Rigidbody* rb = body()) rb->set_isKinematic(true);
}

void Stable::OnCollisionEnter(const engine::Collision& collision) {
  if (isBlock || !ContestantOf(collision.gameObject())) return;
  if (engine::Rigidbody* rb = body()) rb->set_isKinematic(false);
}
