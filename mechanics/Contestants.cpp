/*
 * Looks upward from the touched object, so a hit on a contestant's child part counts; a null
 * object finds no contestant.
 */
#include "mechanics/Contestants.h"

#include "actors/BaseActor.h"
#include "platform/core/GameObject.h"

BaseActor* ContestantOf(const engine::GameObject* object) {
  return object ? object->GetComponentInParent<BaseActor>() : nullptr;
}

bool KnockDown(const engine::GameObject* object) {
  BaseActor* contestant = ContestantOf(object);
  if (!contestant) return false;
  contestant->DeactiveControl();
  return true;
}
