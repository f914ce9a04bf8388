#pragma once

#include <vector>

#include "actors/WayPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// One stretch of the way network: the way points a bot may aim at there. Bots walk the items
/// of the level's WayPath in order.
class WayItem : public engine::Component {
  HR_COMPONENT(WayItem)

  /// The way points on the item's object and its active descendants, found when it is created.
  std::vector<engine::Ref<WayPoint>> wayPoints;

  void Awake() override;

  /// One of the way points, each as likely. An item without way points is a level error
  /// (ContentError).
  WayPoint* GetRandomWayPoint() const;
};
