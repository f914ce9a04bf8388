/*
 * Toggles a child animator's flag from a routine started in Awake.
 */
#include "mechanics/Spikes.h"

#include "mechanics/Repeating.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonFieldReader.h"

HR_REGISTER_COMPONENT(Spikes, "Spikes")

void Spikes::Awake() {
  // With beginAt 0.5 and attackTime 2 the first flip comes after 1 second, then one every 2
  // seconds.
  StartRoutine(Repeating(beginAt * attackTime, attackTime, [this] { UpdateTrap(); }));
}

void Spikes::UpdateTrap() {
  auto* animator = gameObject()->GetComponentInChildren<engine::Animator>();
  if (!animator) return;
  animator->SetBool("Active", !animator->GetBool("Active"));
}
