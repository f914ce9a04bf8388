#pragma once

#include "platform/core/Component.h"

/// Lets bots through: a bot entering its trigger no longer collides with the zone object's
/// collider (the first collider on the object, the solid one when it has a trigger beside it),
/// while the player still does.
class NoImpactEnemy : public engine::Component {
  HR_COMPONENT(NoImpactEnemy)
  void OnTriggerEnter(engine::Collider& other) override;
};
