#include "app/practice/Autopilot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "actors/BaseActor.h"
#include "actors/Player.h"
#include "actors/WayPath.h"
#include "mechanics/CrossingKerb.h"
#include "mechanics/CrossyCarSpawnerScript.h"
#include "mechanics/BeltWall.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "rules/RuleManager.h"

namespace app {

HR_REGISTER_COMPONENT(Autopilot, "Autopilot")

namespace {

/// A contestant moved further than this in one frame was put back on the course.
constexpr float kTeleport = 3.0f;
/// Corners of the path nearer than this are behind the contestant.
constexpr float kCornerReached = 0.6f;
/// Without 1 m of progress in this many seconds the pilot jumps to get free.
constexpr double kStuckSeconds = 1.5;
/// The forward probes: a bar at shin height within this reach, nothing at head height.
constexpr float kShin = 0.12f;
constexpr float kHead = 1.1f;
constexpr float kReach = 0.95f;
/// Looking both ways: the next lane once within this many metres ahead, a car's half width
/// and the contestant's radius, the room left to every car, the contestant's pace (a little under
/// its 7 m/s at full deflection, for the pushing of the pack) and what it needs to get going from
/// standing (seconds).
constexpr float kRoadReach = 4.5f;
constexpr float kLaneBand = 1.5f;
constexpr float kCarRoom = 1.5f;
constexpr float kPace = 6.0f;
constexpr float kGettingGoing = 0.2f;
/// Waiting, the contestant steps back when the pack has pushed it this close to a lane's strip.
constexpr float kKeepBack = 1.0f;

engine::Vec3 Flat(engine::Vec3 v) {
  v.y = 0.0f;
  return v;
}

bool IsScenery(const engine::Collider* c) {
  return c && !c->isTrigger() && !c->gameObject()->GetComponentInParent<BaseActor>();
}

/// Whether the contestant stands inside the trigger of way point (or, without one, within a
/// metre of it).
bool Inside(const WayPoint& point, const engine::Vec3& position) {
  const engine::Vec3 probe = position + engine::kUp * 0.5f;
  bool hasTrigger = false;
  for (engine::Collider* c : point.gameObject()->GetComponents<engine::Collider>()) {
    if (!c->isTrigger()) continue;
    hasTrigger = true;
    if (c->bounds().Contains(probe)) return true;
  }
  return !hasTrigger && glm::length(Flat(point.transform()->position() - position)) < 1.0f;
}

}  // namespace

void Autopilot::LateUpdate() {
  Player* player = GetComponent<Player>();
  const RuleManager* rules = RuleManager::instance.get();
  const WayPath* path = WayPath::instance.get();
  if (jumpHeld_) {  // let Space go: the next press is a new one
    gameObject()->world()->GetSystem<engine::InputSystem>().InjectKey(engine::Key::Space, false);
    jumpHeld_ = false;
  }
  if (!player || !rules || !path || path->wayItems.empty() || !rules->isGameStarted() ||
      rules->isGameFinished() || player->isQualified || player->isEliminated) {
    Release();
    return;
  }
  const engine::Vec3 position = transform()->position();
  if (hasLast_ && glm::length(position - lastPosition_) > kTeleport) Resync(position);
  lastPosition_ = position;
  hasLast_ = true;
  Advance(position);

  const int last = static_cast<int>(path->wayItems.size()) - 1;
  if (!aim_) aim_ = NearestPointOfItem(std::min(item_, last), position);
  const engine::Vec3 aim =
      ThroughWallGap(position, aim_ ? aim_->transform()->position() : position + engine::kForward);
  const engine::Vec3 heading = Heading(position, aim);
  lastHeading_ = heading;

  const double now = engine::Time::time();
  if (WaitForTraffic(position, heading)) {
    progressMark_ = position;
    progressTime_ = now;
    HoldBack(heading);
    return;
  }
  if (glm::length(Flat(position - progressMark_)) > 1.0f) {
    progressMark_ = position;
    progressTime_ = now;
  }
  const bool stuck = now - progressTime_ > kStuckSeconds;
  if (HurdleAhead(position, heading) || stuck) {
    PressJump();
    if (stuck) progressTime_ = now;
  }
  Push(heading);
}

WayPoint* Autopilot::NearestPointOfItem(int item, const engine::Vec3& position) const {
  const WayPath* path = WayPath::instance.get();
  if (!path || item < 0 || item >= static_cast<int>(path->wayItems.size())) return nullptr;
  const WayItem* wayItem = path->wayItems[static_cast<size_t>(item)].get();
  if (!wayItem) return nullptr;
  WayPoint* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const engine::Ref<WayPoint>& point : wayItem->wayPoints) {
    if (!point) continue;
    const float d = glm::length(Flat(point->transform()->position() - position));
    if (d < bestDistance) {
      bestDistance = d;
      best = point.get();
    }
  }
  return best;
}

void Autopilot::Advance(const engine::Vec3& position) {
  const WayPath* path = WayPath::instance.get();
  const int count = static_cast<int>(path->wayItems.size());
  while (item_ < count) {
    const WayItem* wayItem = path->wayItems[static_cast<size_t>(item_)].get();
    bool reached = false;
    for (const engine::Ref<WayPoint>& point : wayItem->wayPoints) {
      if (point && Inside(*point, position)) reached = true;
    }
    if (!reached) return;
    ++item_;
    aim_ = NearestPointOfItem(std::min(item_, count - 1), position);
  }
}

void Autopilot::Resync(const engine::Vec3& position) {
  // Put back at a respawn point: go on from the way item nearest to it.
  const WayPath* path = WayPath::instance.get();
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(path->wayItems.size()); ++i) {
    const WayItem* wayItem = path->wayItems[static_cast<size_t>(i)].get();
    for (const engine::Ref<WayPoint>& point : wayItem->wayPoints) {
      if (!point) continue;
      const float d = glm::length(point->transform()->position() - position);
      if (d < best) {
        best = d;
        item_ = i;
      }
    }
  }
  aim_ = NearestPointOfItem(item_, position);
  progressMark_ = position;
  progressTime_ = engine::Time::time();
}

engine::Vec3 Autopilot::Heading(const engine::Vec3& position, const engine::Vec3& aim) const {
  std::vector<engine::Vec3> corners;
  auto& navigation = gameObject()->world()->GetSystem<engine::NavigationWorld>();
  engine::Vec3 toward = aim;
  if (navigation.CalculatePath(position, aim, &corners)) {
    for (const engine::Vec3& corner : corners) {
      if (glm::length(Flat(corner - position)) > kCornerReached) {
        toward = corner;
        break;
      }
    }
  } else if (glm::length(Flat(aim - position)) > kCornerReached) {
    // Off the navmesh for a moment (in the air over a bar): keep going as before.
    return lastHeading_;
  }
  const engine::Vec3 flat = Flat(toward - position);
  return glm::length(flat) > 1e-4f ? glm::normalize(flat) : lastHeading_;
}

engine::Vec3 Autopilot::ThroughWallGap(const engine::Vec3& position,
                                       const engine::Vec3& aim) const {
  constexpr float kReachWall = 14.0f;  // metres ahead of a coming wall the pilot lines up
  constexpr float kMargin = 0.8f;      // room kept to the gap's edges
  constexpr float kPast = 1.5f;        // aim this far past the wall
  for (const BeltWall* wall : gameObject()->world()->FindObjectsOfType<BeltWall>()) {
    if (!wall->Approaches(position, kReachWall)) continue;
    engine::Vec3 past;
    if (wall->PastGap(position, kMargin, kPast, &past)) return past;
  }
  return aim;
}

bool Autopilot::HurdleAhead(const engine::Vec3& position, const engine::Vec3& heading) const {
  engine::RaycastHit low;
  if (!engine::Physics::Raycast(position + engine::kUp * kShin, heading, &low, kReach) ||
      !IsScenery(low.collider) || low.normal.y > 0.5f) {
    return false;
  }
  engine::RaycastHit high;
  const bool blockedHigh =
      engine::Physics::Raycast(position + engine::kUp * kHead, heading, &high, kReach + 0.6f) &&
      IsScenery(high.collider);
  return !blockedHigh;
}

bool Autopilot::WaitForTraffic(const engine::Vec3& position, const engine::Vec3& heading) {
  if (!lanesFound_) {
    lanesFound_ = true;
    for (CrossyCarSpawnerScript* lane : engine::FindObjectsOfType<CrossyCarSpawnerScript>())
      lanes_.emplace_back(lane);
  }
  if (lanes_.empty()) return false;
  // One lane at a time: the nearest one ahead across the way (lanes run along x). Between the
  // two lanes of a road there is room to wait for the second.
  const float sign = heading.z < 0.0f ? -1.0f : 1.0f;
  const engine::Vec3 across{0.0f, 0.0f, sign};
  CrossyCarSpawnerScript* next = nullptr;
  float nearest = kRoadReach;
  for (const engine::Ref<CrossyCarSpawnerScript>& lane : lanes_) {
    if (!lane) continue;
    const float distance = sign * (lane->transform()->position().z - position.z);
    if (std::abs(distance) < kLaneBand + 0.3f) {  // on a lane: stopping would be the worst
      waiting_ = false;
      return false;
    }
    if (distance > 0.0f && distance <= nearest) {
      nearest = distance;
      next = lane.get();
    }
  }
  if (!next) {
    waiting_ = false;
    return false;
  }
  tooClose_ = nearest < kLaneBand + kKeepBack;
  waiting_ = !CrossingClear({next}, position, across, kPace, kCarRoom, kLaneBand,
                            waiting_ ? kGettingGoing : 0.0f);
  return waiting_;
}

void Autopilot::HoldBack(const engine::Vec3& heading) {
  if (!tooClose_) {
    Release();
    return;
  }
  Push(engine::Vec3{0.0f, 0.0f, heading.z < 0.0f ? 1.0f : -1.0f});
}

void Autopilot::Push(const engine::Vec3& heading) {
  HoldStick(StickThroughMainCamera(heading));
}

void Autopilot::Release() {
  ReleaseStick();
}

void Autopilot::PressJump() {
  Player* player = GetComponent<Player>();
  if (!player || !player->jumpable || jumpHeld_) return;
  gameObject()->world()->GetSystem<engine::InputSystem>().InjectKey(engine::Key::Space, true);
  jumpHeld_ = true;
}

}  // namespace app
