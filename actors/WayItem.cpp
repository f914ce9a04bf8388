#include "actors/WayItem.h"

#include "actors/LevelError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(WayItem, "WayItem")

void WayItem::Awake() {
  wayPoints.clear();
  for (WayPoint* point : gameObject()->GetComponentsInChildren<WayPoint>()) {
    wayPoints.emplace_back(point);
  }
}

WayPoint* WayItem::GetRandomWayPoint() const {
  if (wayPoints.empty()) ThrowLevelError(this, "expected a WayPoint on the way item or below it");
  const int index = engine::Random::Range(0, static_cast<int>(wayPoints.size()));
  WayPoint* point = wayPoints[static_cast<size_t>(index)].get();
  if (!point) ThrowLevelError(this, "one of its way points is gone");
  return point;
}
