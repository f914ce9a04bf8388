#include "mechanics/BeltWall.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/Enemy.h"
#include "mechanics/Contestants.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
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
  const auto& navigation = gameObject()->world()->GetSystem<engine::NavigationWorld>();
  for (const engine::Vec3& p : {beyond, beyond - travel_ * kRunOn}) {
    engine::Vec3 floor;
    if (!navigation.SamplePosition(p, 1.0f, &floor) || engine::HorizontalLength(floor - p) > 0.3f) {
      return false;
    }
  }
  *point = beyond;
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
    moved_ = true;
  }
  lastPosition_ = position;
  std::erase_if(touching_, [](const engine::Ref<Enemy>& t) { return !t; });
  for (const engine::Ref<Enemy>& bot : touching_) {
    if (!bot->isBlockControl) bot->DeactiveControl();
  }
  if (++step_ % kSteerEvery == 0 && Hanging()) SteerBots();
}

void BeltWall::SteerBots() {
  for (Enemy* bot : gameObject()->world()->FindObjectsOfType<Enemy>()) {
    if (bot->isBlockControl || bot->isQualified || bot->isEliminated) continue;
    const engine::Vec3 at = bot->transform()->position();
    if (!Approaches(at, lookAhead)) continue;
    engine::Vec3 past;
    if (!PastGap(at, kBotMargin, kPastWall, &past)) continue;
    if (glm::length(bot->targetPoint - past) < 0.3f) continue;
    bot->targetPoint = past;
  }
}
