#pragma once

#include "platform/core/Component.h"
#include "platform/data/JsonFieldReader.h"

/// A wall piece riding a belt: a contestant it runs into is knocked down, so that the wall can
/// carry it along (a running bot's body is steered by its agent and would not be pushed).
class BeltWall : public engine::Component {
  HR_COMPONENT(BeltWall)

  template <class V>
  void Reflect(V&) {}

  void OnCollisionEnter(const engine::Collision& collision) override;
};
