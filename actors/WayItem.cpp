#include "actors/WayItem.h"

#include "actors/LevelError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(WayItem, "WayItem")

namespace {

/// Whether object and every object between it and root are switched on. (While a scene comes
/// to life, Awake runs before the children are marked active, so the active-only lookup would
/// miss them.)
bool SwitchedOnBelow(const engine::GameObject* root, const engine::GameObject* object) {
  for (const engine::GameObject* o = object; o && o != root; o = o->parentObject()) {
    if (!o->activeSelf()) return false;
  }
  return true;
}

}  // namespace

void WayItem::Awake() {
  wayPoints.clear();
  for (WayPoint* point : gameObject()->GetComponentsInChildren<WayPoint>(true)) {
    if (SwitchedOnBelow(gameObject(), point->gameObject())) wayPoints.emplace_back(point);
  }
}

WayPoint* WayItem::GetRandomWayPoint() const {
  if (wayPoints.empty()) ThrowLevelError(this, "expected a WayPoint on the way item or below it");
  const int index = engine::Random::Range(0, static_cast<int>(wayPoints.size()));
  WayPoint* point = wayPoints[static_cast<size_t>(index)].get();
  if (!point) ThrowLevelError(this, "one of its way points is gone");
  return point;
}
