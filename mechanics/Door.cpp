/*
 * Passes one setting to the panels, which are searched for afresh on each call; a door without
 * panels is left alone.
 */
#include "mechanics/Door.h"

#include "mechanics/Stable.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(Door, "Door")

std::vector<Stable*> Door::stables() const {
  return gameObject()->GetComponentsInChildren<Stable>(true);
}

void Door::SetBlock(bool isBlock) {
  for (Stable* panel : stables())
    panel->SetBlock(isBlock);
}
