#pragma once

#include "platform/core/Component.h"

/// A solid box that eliminates every contestant touching it (once each).
class EliminationBoxScript : public engine::Component {
  HR_COMPONENT(EliminationBoxScript)
  void OnCollisionEnter(const engine::Collision& collision) override;
};
