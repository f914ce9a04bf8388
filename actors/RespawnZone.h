#pragma once

#include <vector>

#include "actors/WayPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// A solid catcher under a fall: a contestant touching it is stopped and put back on the
/// course at a random spot near one of the way points below the zone. Its flags, way item and
/// target stay as they were.
class RespawnZone : public engine::Component {
  HR_COMPONENT(RespawnZone)

  /// The way points on the zone's object and its active descendants, collected at start.
  std::vector<engine::Ref<WayPoint>> wp;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
