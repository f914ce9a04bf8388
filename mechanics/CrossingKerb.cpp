#include "mechanics/CrossingKerb.h"

#include <algorithm>

#include "actors/Enemy.h"
#include "mechanics/CrossyCarSpawnerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"

HR_REGISTER_COMPONENT(CrossingKerb, "CrossingKerb")

namespace {

/// Half the depth of the strip of a lane in which a car can touch a contestant (metres): half a
/// car's width and a contestant's radius.
constexpr float kLaneBand = 1.5f;
/// Seconds a bot that stood still needs to be back at full pace.
constexpr float kGettingGoing = 0.35f;

engine::Vec3 Flat(engine::Vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::kForward;
}

}  // namespace

std::vector<CrossyCarSpawnerScript*> LanesAhead(const engine::Vec3& position,
                                                const engine::Vec3& forward, float reach) {
  const engine::Vec3 way = Flat(forward);
  std::vector<CrossyCarSpawnerScript*> lanes;
  for (CrossyCarSpawnerScript* lane : engine::FindObjectsOfType<CrossyCarSpawnerScript>()) {
    const float ahead = glm::dot(lane->transform()->position() - position, way);
    if (ahead > 0.0f && ahead <= reach) lanes.push_back(lane);
  }
  return lanes;
}

bool CrossingClear(const std::vector<CrossyCarSpawnerScript*>& lanes, const engine::Vec3& position,
                   const engine::Vec3& forward, float speed, float margin, float bandHalfDepth,
                   float starting) {
  // Lanes run along x: what counts is the walk along z, and where along x it meets each lane.
  const engine::Vec3 way = Flat(forward);
  const float acrossShare = std::max(std::abs(way.z), 0.3f);
  const float pace = std::max(speed, 0.5f) * acrossShare;
  // The pace varies by a fifth either way in the jostle of the pack: the soonest a contestant
  // can be in a lane's strip, and the latest it is out again.
  const float fastest = pace * 1.2f, slowest = pace * 0.8f;
  const float sideways = way.x / acrossShare;
  const float sign = way.z < 0.0f ? -1.0f : 1.0f;
  for (const CrossyCarSpawnerScript* lane : lanes) {
    const float ahead = sign * (lane->transform()->position().z - position.z);
    const float leave = (ahead + bandHalfDepth) / slowest;
    if (leave < 0.0f) continue;  // already across
    const float enter = std::max(0.0f, (ahead - bandHalfDepth) / fastest);
    const float x = position.x + sideways * std::max(ahead, 0.0f);
    if (!lane->IsClearAt(x, enter, leave + starting, margin)) return false;
  }
  return true;
}

void CrossingKerb::Start() {
  Lanes();
}

std::vector<CrossyCarSpawnerScript*> CrossingKerb::Lanes() {
  if (!lanesFound_) {
    lanesFound_ = true;
    for (CrossyCarSpawnerScript* lane :
         LanesAhead(transform()->position(), transform()->forward(), reach))
      lanes_.emplace_back(lane);
  }
  std::vector<CrossyCarSpawnerScript*> out;
  for (const auto& lane : lanes_) {
    if (lane) out.push_back(lane.get());
  }
  return out;
}

int CrossingKerb::WaitingCount() const {
  return static_cast<int>(std::count_if(walkers_.begin(), walkers_.end(),
                                        [](const Walker& w) { return w.bot && w.held; }));
}

CrossingKerb::Walker* CrossingKerb::Find(const Enemy* bot) {
  for (Walker& w : walkers_) {
    if (w.bot.get() == bot) return &w;
  }
  return nullptr;
}

void CrossingKerb::OnTriggerEnter(engine::Collider& other) {
  Enemy* bot = other.gameObject()->GetComponentInParent<Enemy>();
  if (!bot || Find(bot)) return;
  Walker walker;
  walker.bot = bot;
  walker.bold = engine::Random::value() < boldness;
  walker.since = static_cast<float>(engine::Time::time());
  walkers_.push_back(walker);
}

void CrossingKerb::OnTriggerExit(engine::Collider& other) {
  Enemy* bot = other.gameObject()->GetComponentInParent<Enemy>();
  Walker* walker = bot ? Find(bot) : nullptr;
  if (!walker) return;
  Let(*walker);
  walker->bot = nullptr;
}

void CrossingKerb::Update() {
  std::erase_if(walkers_, [](const Walker& w) { return !w.bot; });
  if (walkers_.empty()) return;
  const std::vector<CrossyCarSpawnerScript*> lanes = Lanes();
  const float now = static_cast<float>(engine::Time::time());
  for (Walker& w : walkers_) {
    Enemy* bot = w.bot.get();
    if (bot->isQualified || bot->isEliminated || w.bold) {
      Let(w);
      continue;
    }
    if (bot->isBlockControl) continue;  // knocked down on the kerb: nothing to hold
    if (now - w.since > patience) {     // tired of waiting: it goes anyway
      Let(w);
      w.bold = true;
      continue;
    }
    const engine::NavMeshAgent* agent = bot->navmesh.get();
    const float pace = w.held ? w.heldSpeed : agent ? agent->speed() : 0.0f;
    const bool clear = CrossingClear(lanes, bot->transform()->position(), transform()->forward(),
                                     pace, margin, kLaneBand, w.held ? kGettingGoing : 0.0f);
    if (clear) {
      Let(w);
    } else {
      Hold(w);
    }
  }
}

void CrossingKerb::Hold(Walker& walker) {
  if (walker.held) return;
  engine::NavMeshAgent* agent = walker.bot ? walker.bot->navmesh.get() : nullptr;
  if (!agent) return;
  walker.held = true;
  walker.heldSpeed = agent->speed();
  agent->set_speed(0.0f);
}

void CrossingKerb::Let(Walker& walker) {
  if (!walker.held) return;
  walker.held = false;
  if (engine::NavMeshAgent* agent = walker.bot ? walker.bot->navmesh.get() : nullptr)
    agent->set_speed(walker.heldSpeed);
}
