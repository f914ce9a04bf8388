#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

/// The finish of a race: a trigger that qualifies every contestant entering it, once, and
/// celebrates each with a burst of the qualified effect where it crossed.
class Finish : public engine::Component {
  HR_COMPONENT(Finish)

  /// Template of the effect played for a qualified contestant.
  engine::Ref<engine::ParticleSystem> qualifiedFx;

  template <class V>
  void Reflect(V& v) {
    v("qualifiedFx", qualifiedFx);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};
