/*
 * Shifts the phase of one animator found through the object's children, once at start; without
 * one, nothing happens.
 */
#include "mechanics/AnimationTime.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(AnimationTime, "AnimationTime")

void AnimationTime::Start() {
  if (engine::Animator* animator = gameObject()->GetComponentInChildren<engine::Animator>()) {
    animator->Play("Action", 0, startTime);
  }
}
