#include "app/practice/HexFloorPilot.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "actors/BaseActor.h"
#include "actors/Player.h"
#include "app/practice/PilotStick.h"
#include "mechanics/TileEvaporateScript.h"
#include "mechanics/hexLayerScript.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"

// Index of this file:
// [SECTION] The frame
// [SECTION] Choosing where to go
// [SECTION] The floors' tiles
// [SECTION] The thumb

namespace app {

HR_REGISTER_COMPONENT(HexFloorPilot, "HexFloorPilot")

namespace {

// Distances are horizontal, in metres; neighbouring tiles are 1.73 m apart (centre to centre).
/// Tiles whose centres are closer than this are neighbours.
constexpr float kNeighbour = 1.9f;
/// A leap lands between these distances from where it starts, best near kLeapBest: far enough
/// to skip the tiles between, near enough to come down where it aims.
constexpr float kLeapMin = 1.6f, kLeapMax = 5.5f, kLeapBest = 3.5f;
/// Running speed between leaps, and the most the contestant runs in the air (m/s).
constexpr float kPace = 6.0f, kTopSpeed = 7.0f;
/// How far off the wanted velocity (m/s) the contestant may move before the pilot pushes.
constexpr float kPaceTolerance = 0.6f;
/// Solid floor round a tile is counted up to this many tiles.
constexpr int kRegionLimit = 24;
/// Bots nearer than this to a place make it a worse place to be.
constexpr float kBotReach = 4.0f;
/// Top face of a floor above its tiles' centres.
constexpr float kTopAboveCentre = 0.25f;

float Flat(const engine::Vec3& v) {
  return engine::HorizontalLength(v);
}

engine::Vec3 Flattened(const engine::Vec3& v) {
  return {v.x, 0.0f, v.z};
}

engine::Vec3 Centre(const TileEvaporateScript* tile) {
  return tile->transform()->position();
}

float Top(const hexLayerScript& floor) {
  return floor.height() + kTopAboveCentre;
}

}  // namespace

// [SECTION] The frame -----------------------------------------------------------------------------

Player* HexFloorPilot::player() const {
  return GetComponent<Player>();
}

void HexFloorPilot::OnDisable() {
  stick_.Release();
}

void HexFloorPilot::Update() {
  Player* contestant = player();
  const RuleManager* rules = RuleManager::instance.get();
  if (!contestant || !rules || !rules->isGameStarted() || rules->isGameFinished() ||
      contestant->isEliminated || contestant->isQualified) {
    stick_.Release();
    return;
  }
  if (!surveyed_) Survey();
  const engine::Vec3 feet = transform()->position();
  bots_.clear();
  for (const engine::Ref<BaseActor>& actor : others_) {
    if (actor && !actor->isEliminated) bots_.push_back(actor->transform()->position());
  }
  const Ground ground = Probe(feet);
  if (ground.tile) {
    OnFloor(ground, feet);
  } else if (ground.floor) {
    InTheAir(ground.floor, feet);
  } else {
    stick_.Release();  // below the lowest floor: nothing left to do
  }
}

void HexFloorPilot::Survey() {
  // The field is set once the level runs: the bots are spawned before it starts.
  const Player* contestant = player();
  for (BaseActor* actor : engine::FindObjectsOfType<BaseActor>()) {
    if (actor != contestant) others_.emplace_back(actor);
  }
  for (hexLayerScript* floor : engine::FindObjectsOfType<hexLayerScript>())
    floors_.emplace_back(floor);
  surveyed_ = true;
}

HexFloorPilot::Ground HexFloorPilot::Probe(const engine::Vec3& feet) const {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(feet + engine::kUp * 0.5f, -engine::kUp, &hit, 0.7f,
                               engine::QueryTriggerInteraction::Ignore)) {
    if (auto* tile = hit.collider->GetComponent<TileEvaporateScript>()) {
      return {tile, tile->hexLayer()};
    }
  }
  Ground air;
  for (const engine::Ref<hexLayerScript>& ref : floors_) {
    hexLayerScript* floor = ref.get();
    if (!floor || Top(*floor) > feet.y + 0.05f || !Under(*floor, feet)) continue;
    if (!air.floor || floor->height() > air.floor->height()) air.floor = floor;
  }
  return air;
}

bool HexFloorPilot::Under(const hexLayerScript& floor, const engine::Vec3& feet) const {
  // Floors of other stacks lie beside this one: only a floor whose board spreads under the
  // contestant (give or take a leap) is the one it comes down on.
  auto it = reach_.find(&floor);
  if (it == reach_.end()) {
    float reach = 0.0f;
    const engine::Vec3 origin = floor.transform()->position();
    for (TileEvaporateScript* tile :
         floor.gameObject()->GetComponentsInChildren<TileEvaporateScript>())
      reach = std::max(reach, Flat(Centre(tile) - origin));
    it = reach_.emplace(&floor, reach).first;
  }
  return Flat(feet - floor.transform()->position()) <= it->second + kLeapMax;
}

void HexFloorPilot::OnFloor(const Ground& ground, const engine::Vec3& feet) {
  Player* contestant = player();
  if (!ground.floor) return;
  // Leap only once the landing is over: a jump while still coming down is swallowed by the fall.
  if (contestant->jumpable && std::abs(Velocity().y) < 1.0f) {
    if (TileEvaporateScript* leap = LeapTarget(*ground.floor, feet, ground.tile)) {
      SetTarget(leap, ground.floor);
      contestant->Jump();
      Drive(Flattened(Centre(leap) - feet) / 1.0f);
      return;
    }
  }
  // The jump is not ready (or leads nowhere): run on to a neighbour.
  // The target must be a neighbour of the tile underfoot: running, anything further lies
  // across other tiles, or holes.
  const std::vector<TileEvaporateScript*>& around = Neighbours(ground.tile);
  const bool next = std::find(around.begin(), around.end(), target_.get()) != around.end();
  if (!TargetIntact() || !next || targetFloor_.get() != ground.floor) {
    SetTarget(RunTarget(*ground.floor, feet, ground.tile), ground.floor);
  }
  if (!target_) {
    // Nothing left round here: walk off towards solid floor below.
    const Ground below = Probe(feet - engine::kUp * (kTopAboveCentre + 0.6f));
    if (below.floor && below.floor != ground.floor) {
      SetTarget(LandingTarget(*below.floor, feet, 5.0f), below.floor);
    }
  }
  if (!target_) {
    stick_.Release();
    return;
  }
  const engine::Vec3 to = Flattened(Centre(target_.get()) - feet);
  Drive(Flat(to) > 1e-3f ? glm::normalize(to) * kPace : engine::Vec3(0.0f));
}

void HexFloorPilot::InTheAir(hexLayerScript* below, const engine::Vec3& feet) {
  const bool targetBelow = targetFloor_ && Top(*targetFloor_) <= feet.y + 0.05f;
  if (!TargetIntact() || !targetBelow) {
    const float reach = kTopSpeed * TimeToFall(feet, Top(*below));
    SetTarget(LandingTarget(*below, feet, reach), below);
  }
  if (!target_) {
    stick_.Release();
    return;
  }
  // Come down on the target's centre: the flat way over the time left in the air.
  const float t = std::max(TimeToFall(feet, Top(*targetFloor_)), 0.1f);
  engine::Vec3 wanted = Flattened(Centre(target_.get()) - feet) / t;
  if (Flat(wanted) > kTopSpeed) wanted = glm::normalize(wanted) * kTopSpeed;
  Drive(wanted);
}

// [SECTION] Choosing where to go ------------------------------------------------------------------

TileEvaporateScript* HexFloorPilot::LeapTarget(hexLayerScript& floor, const engine::Vec3& feet,
                                               TileEvaporateScript* underfoot) {
  MapFloor(floor);
  const TileSet intact = Intact(floor);
  TileEvaporateScript* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& ref : floor.tiles()) {  // in hierarchy order: the same choice every run
    TileEvaporateScript* tile = ref.get();
    if (!tile) continue;
    const float d = Flat(Centre(tile) - feet);
    if (d < kLeapMin || d > kLeapMax) continue;
    const float score = 0.5f * static_cast<float>(Region(tile, intact, underfoot)) -
                        Crowd(floor, Centre(tile)) - 0.6f * std::abs(d - kLeapBest) +
                        0.5f * Ahead(feet, Centre(tile));
    if (!best || score > bestScore) {
      best = tile;
      bestScore = score;
    }
  }
  return best;
}

TileEvaporateScript* HexFloorPilot::RunTarget(hexLayerScript& floor, const engine::Vec3& feet,
                                              TileEvaporateScript* underfoot) {
  MapFloor(floor);
  const TileSet intact = Intact(floor);
  TileEvaporateScript* best = nullptr;
  float bestScore = 0.0f;
  for (TileEvaporateScript* next : Neighbours(underfoot)) {
    if (!intact.count(next)) continue;
    const float score = 0.5f * static_cast<float>(Region(next, intact, underfoot)) -
                        Crowd(floor, Centre(next)) + 2.0f * Ahead(feet, Centre(next));
    if (!best || score > bestScore) {
      best = next;
      bestScore = score;
    }
  }
  return best;
}

TileEvaporateScript* HexFloorPilot::LandingTarget(hexLayerScript& floor, const engine::Vec3& feet,
                                                  float reach) {
  MapFloor(floor);
  const TileSet intact = Intact(floor);
  TileEvaporateScript* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& ref : floor.tiles()) {  // in hierarchy order: the same choice every run
    TileEvaporateScript* tile = ref.get();
    if (!tile) continue;
    const float d = Flat(Centre(tile) - feet);
    if (d > reach) continue;
    const float score = 0.5f * static_cast<float>(Region(tile, intact, nullptr)) -
                        Crowd(floor, Centre(tile)) - 0.5f * d;
    if (!best || score > bestScore) {
      best = tile;
      bestScore = score;
    }
  }
  return best;
}

int HexFloorPilot::Region(TileEvaporateScript* tile, const TileSet& intact,
                          TileEvaporateScript* leaving) const {
  // Breadth first over intact neighbours.
  TileSet seen{tile, leaving};
  std::deque<TileEvaporateScript*> open{tile};
  int count = 0;
  while (!open.empty() && count < kRegionLimit) {
    TileEvaporateScript* t = open.front();
    open.pop_front();
    ++count;
    auto it = neighbours_.find(t);
    if (it == neighbours_.end()) continue;
    for (TileEvaporateScript* n : it->second) {
      if (intact.count(n) && seen.insert(n).second) open.push_back(n);
    }
  }
  return count;
}

float HexFloorPilot::Crowd(const hexLayerScript& floor, const engine::Vec3& at) const {
  float crowd = 0.0f;
  for (const engine::Vec3& bot : bots_) {
    if (std::abs(bot.y - Top(floor)) > 1.5f) continue;
    crowd += std::max(0.0f, kBotReach - Flat(bot - at));
  }
  return crowd;
}

float HexFloorPilot::Ahead(const engine::Vec3& feet, const engine::Vec3& at) const {
  const engine::Vec3 v = Flattened(Velocity());
  const engine::Vec3 to = Flattened(at - feet);
  if (Flat(v) < 1.0f || Flat(to) < 1e-3f) return 0.0f;
  return glm::dot(glm::normalize(to), glm::normalize(v));
}

float HexFloorPilot::TimeToFall(const engine::Vec3& feet, float y) const {
  const float g = std::max(-engine::Physics::gravity().y, 0.1f);
  const float vy = Velocity().y;
  const float drop = std::max(feet.y - y, 0.0f);
  return (vy + std::sqrt(vy * vy + 2.0f * g * drop)) / g;
}

engine::Vec3 HexFloorPilot::Velocity() const {
  const engine::Rigidbody* body = player() ? player()->body() : nullptr;
  return body ? body->velocity() : engine::Vec3(0.0f);
}

// [SECTION] The floors' tiles ---------------------------------------------------------------------

const std::vector<TileEvaporateScript*>& HexFloorPilot::Neighbours(TileEvaporateScript* tile) {
  if (const hexLayerScript* floor = tile->hexLayer()) MapFloor(*floor);
  return neighbours_[tile];
}

void HexFloorPilot::MapFloor(const hexLayerScript& floor) {
  if (!mapped_.insert(&floor).second) return;
  const std::vector<TileEvaporateScript*> all =
      floor.gameObject()->GetComponentsInChildren<TileEvaporateScript>();
  for (TileEvaporateScript* a : all) {
    std::vector<TileEvaporateScript*>& list = neighbours_[a];
    for (TileEvaporateScript* b : all) {
      if (a != b && Flat(Centre(a) - Centre(b)) < kNeighbour) list.push_back(b);
    }
  }
}

HexFloorPilot::TileSet HexFloorPilot::Intact(const hexLayerScript& floor) {
  TileSet set;
  for (const auto& t : floor.tiles())
    if (t) set.insert(t.get());
  return set;
}

bool HexFloorPilot::TargetIntact() const {
  const TileEvaporateScript* target = target_.get();
  const hexLayerScript* floor = targetFloor_.get();
  if (!target || !floor) return false;
  for (const auto& t : floor->tiles())
    if (t == target) return true;
  return false;
}

void HexFloorPilot::SetTarget(TileEvaporateScript* tile, hexLayerScript* floor) {
  target_ = tile;
  targetFloor_ = tile ? floor : nullptr;
}

// [SECTION] The thumb -----------------------------------------------------------------------------

void HexFloorPilot::Drive(const engine::Vec3& wanted) {
  const engine::Vec3 error = wanted - Flattened(Velocity());
  if (Flat(error) < kPaceTolerance) {
    stick_.Release();
  } else {
    stick_.Steer(error);
  }
}

}  // namespace app
