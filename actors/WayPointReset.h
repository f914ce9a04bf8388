#pragma once

#include "platform/core/Component.h"

/// A trigger that sends every bot entering it back to one way item, e.g. on a lower part of the
/// course that a fall lands on.
class WayPointReset : public engine::Component {
  HR_COMPONENT(WayPointReset)

  /// Index of the way item (in the level's WayPath) the bot goes on from.
  int wayId = 0;

  template <class V>
  void Reflect(V& v) {
    v("wayId", wayId);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};
