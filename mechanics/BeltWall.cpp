#include "mechanics/BeltWall.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/Enemy.h"
#include "mechanics/Contestants.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(BeltWall, "BeltWall")

namespace {

/// Bots look for a gap this often (physics steps).
constexpr int kSteerEvery = 6;
/// Room kept to a gap's edges by a bot's body (metres).
constexpr float kBotMargin = 0.7f;
/// How far past a wall a bot making for its gap aims (metres).
constexpr float kPastWall = 1.5f;
/// How much floor must lie beyond that point for the gap to be worth it (metres).
constexpr float kRunOn = 3.0f;
/// A bot this close (across, metres) to its spot in a gap lines up with it.
constexpr float kLinedUp = 0.3f;
/// A bot dodges sideways and on towards the wall while it needs less than this share of the
/// time before the wall arrives to get across; short of time, it backs off this far (metres).
constexpr float kSideways = 0.6f;
constexpr float kBackOff = 2.5f;
/// How long a dodge holds unless renewed (seconds): a little longer than a steering round.
constexpr float kDodgeHold = 0.25f;
/// A bot's radius against the wall's face (metres).
constexpr float kBotRadius = 0.45f;
/// Pace of a bot sidling along the wall's face (m/s).
constexpr float kSidlePace = 3.0f;
/// The slowest reader notices a coming wall at this share of lookAhead.
constexpr float kSlowestReading = 0.55f;

Enemy* BotOf(const engine::Collision& collision) {
  return dynamic_cast<Enemy*>(ContestantOf(collision.gameObject()));
}

}  // namespace

bool BeltWall::Hanging() const {
  return transform()->up().y < -0.9f;
}

bool BeltWall::Approaches(const engine::Vec3& position, float reach) const {
  if (!Hanging() || !moved_) return false;
  const engine::Vec3 local = transform()->InverseTransformPoint(position);
  if (std::abs(local.x) > width / 2.0f) return false;
  engine::Vec3 offset = position - transform()->position();
  offset.y = 0.0f;
  const float ahead = glm::dot(offset, travel_);
  return ahead > -0.3f && ahead <= reach;
}

bool BeltWall::GapAim(const engine::Vec3& position, float margin, engine::Vec3* aim) const {
  const engine::Vec3 local = transform()->InverseTransformPoint(position);
  float best = std::numeric_limits<float>::max();
  float bestX = 0.0f;
  for (const engine::Vec2& gap : gaps) {
    const float lo = gap.x + margin, hi = gap.y - margin;
    if (lo > hi) continue;
    const float x = std::clamp(local.x, lo, hi);
    if (std::abs(x - local.x) < best) {
      best = std::abs(x - local.x);
      bestX = x;
    }
  }
  if (best == std::numeric_limits<float>::max()) return false;
  // The same point moved across the wall to the gap: along the wall's local x.
  *aim = position + transform()->TransformDirection(engine::kRight) * (bestX - local.x);
  return true;
}

bool BeltWall::PastGap(const engine::Vec3& position, float margin, float past,
                       engine::Vec3* point) const {
  engine::Vec3 aim;
  if (!GapAim(position, margin, &aim)) return false;
  engine::Vec3 offset = position - transform()->position();
  offset.y = 0.0f;
  const engine::Vec3 beyond = aim - travel_ * (glm::dot(offset, travel_) + past);
  // Only where the floor runs on past the wall: not close to the end of the belt's run, where
  // the next wall comes down.
  if (!FloorAt(beyond) || !FloorAt(beyond - travel_ * kRunOn)) return false;
  *point = beyond;
  return true;
}

float BeltWall::Ahead(const engine::Vec3& position) const {
  engine::Vec3 offset = position - transform()->position();
  offset.y = 0.0f;
  return glm::dot(offset, travel_);
}

bool BeltWall::GapSpot(float x, float margin, float share, float* spot) const {
  float best = std::numeric_limits<float>::max();
  for (const engine::Vec2& gap : gaps) {
    const float lo = gap.x + margin, hi = gap.y - margin;
    if (lo > hi) continue;
    const float off = x < lo ? lo - x : x > hi ? x - hi : 0.0f;
    if (off < best) {
      best = off;
      *spot = lo + (hi - lo) * std::clamp(share, 0.0f, 1.0f);
    }
  }
  return best != std::numeric_limits<float>::max();
}

bool BeltWall::FloorAt(const engine::Vec3& point) const {
  const auto& navigation = gameObject()->world()->GetSystem<engine::NavigationWorld>();
  engine::Vec3 floor;
  return navigation.SamplePosition(point, 1.0f, &floor) &&
         engine::HorizontalLength(floor - point) <= 0.3f;
}

bool BeltWall::DodgePoint(const engine::Vec3& position, float share, float pace,
                          engine::Vec3* point) const {
  const engine::Vec3 local = transform()->InverseTransformPoint(position);
  float spot = 0.0f;
  if (!GapSpot(local.x, kBotMargin, share, &spot)) return false;
  const float across = spot - local.x;
  // The same point moved across the wall to the spot: along the wall's local x.
  const engine::Vec3 lined = position + transform()->TransformDirection(engine::kRight) * across;
  const float ahead = std::max(Ahead(position), 0.0f);
  if (std::abs(across) <= kLinedUp) {
    const engine::Vec3 past = lined - travel_ * (ahead + kPastWall);
    // Close to the end of the run, where the next wall comes down, there is nothing to gain
    // past the wall: wait in line with the gap for the wall to go by.
    *point = FloorAt(past) && FloorAt(past - travel_ * kRunOn) ? past : lined;
    return true;
  }
  const float meet = ahead / std::max(pace + speed_, 0.1f);
  if (std::abs(across) / std::max(pace, 0.1f) < kSideways * meet) {
    *point = lined - travel_ * (ahead * 0.4f);
    return true;
  }
  const engine::Vec3 back = lined + travel_ * kBackOff;
  *point = FloorAt(back) ? back : lined;
  return true;
}

bool BeltWall::Sidle(Enemy& bot) {
  const engine::Vec3 at = bot.transform()->position();
  if (Ahead(at) < 0.0f) return true;  // behind the wall: it moves away
  const engine::Vec3 local = transform()->InverseTransformPoint(at);
  float spot = 0.0f;
  if (!GapSpot(local.x, kBotMargin, 0.5f, &spot)) return false;
  // Pressed to the face the wall moves towards, carried along with it.
  const engine::Vec3 face = at + travel_ * (thickness / 2.0f + kBotRadius - Ahead(at));
  if (!FloorAt(face)) return false;
  const float across = spot - local.x;
  const engine::Vec3 side = transform()->TransformDirection(engine::kRight);
  const float step = std::min(std::abs(across), kSidlePace * engine::Time::fixedDeltaTime());
  bot.transform()->set_position(face + side * std::copysign(step, across));
  bot.Dodge(face + side * across, kDodgeHold);
  return true;
}

void BeltWall::OnCollisionEnter(const engine::Collision& collision) {
  Enemy* bot = BotOf(collision);
  if (!bot) return;
  if (std::find(touching_.begin(), touching_.end(), bot) == touching_.end()) {
    touching_.emplace_back(bot);
  }
  if (!bot->isBlockControl) bot->DeactiveControl();
}

void BeltWall::OnCollisionExit(const engine::Collision& collision) {
  Enemy* bot = BotOf(collision);
  std::erase_if(touching_, [&](const engine::Ref<Enemy>& t) { return !t || t.get() == bot; });
}

void BeltWall::FixedUpdate() {
  const engine::Vec3 position = transform()->position();
  engine::Vec3 step = position - lastPosition_;
  step.y = 0.0f;
  if (glm::length(step) > 1e-4f) {
    travel_ = glm::normalize(step);
    speed_ = glm::length(step) / std::max(engine::Time::fixedDeltaTime(), 1e-4f);
    moved_ = true;
  }
  lastPosition_ = position;
  std::erase_if(touching_, [](const engine::Ref<Enemy>& t) { return !t; });
  for (const engine::Ref<Enemy>& bot : touching_) {
    if (bot->isBlockControl || bot->isQualified || bot->isEliminated) continue;
    if (!Hanging() || !Sidle(*bot)) bot->DeactiveControl();
  }
  if (!Hanging()) {
    readings_.clear();  // round the turn: the next pass is read afresh
    return;
  }
  if (++step_ % kSteerEvery == 0) SteerBots();
}

BeltWall::Reading& BeltWall::ReadingOf(Enemy& bot) {
  for (auto& [who, reading] : readings_) {
    if (who.get() == &bot) return reading;
  }
  if (!seeded_) {  // the wall's own draws: how bots read it does not shift the level's others
    random_ = engine::Random::NewGenerator();
    seeded_ = true;
  }
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Reading reading;
  reading.share = unit(random_);
  reading.reach = lookAhead * (kSlowestReading + (1.0f - kSlowestReading) * unit(random_));
  reading.misread = misreadOneIn > 0 && unit(random_) * static_cast<float>(misreadOneIn) < 1.0f;
  readings_.emplace_back(engine::Ref<Enemy>(&bot), reading);
  return readings_.back().second;
}

void BeltWall::SteerBots() {
  for (Enemy* bot : gameObject()->world()->FindObjectsOfType<Enemy>()) {
    if (bot->isBlockControl || bot->isQualified || bot->isEliminated) continue;
    const engine::Vec3 at = bot->transform()->position();
    if (!Approaches(at, lookAhead)) continue;
    const Reading& reading = ReadingOf(*bot);
    if (reading.misread || !Approaches(at, reading.reach)) continue;
    const engine::NavMeshAgent* agent = bot->navmesh.get();
    engine::Vec3 point;
    if (!DodgePoint(at, reading.share, agent ? agent->speed() : 6.0f, &point)) continue;
    bot->Dodge(point, kDodgeHold);
  }
}
