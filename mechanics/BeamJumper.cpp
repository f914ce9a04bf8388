#include "mechanics/BeamJumper.h"

#include <algorithm>
#include <limits>

#include "actors/Enemy.h"
#include "mechanics/Rotating.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(BeamJumper, "BeamJumper")

namespace {
/// A beam whose top is below this (metres above the feet) is jumped; one whose bottom is above
/// it passes over a standing contestant.
constexpr float kKnee = 1.0f;
/// How far ahead (seconds) a bot watches the beams.
constexpr float kLookAhead = 1.2f;
/// A jump lasts about this long (seconds): no jump while a high beam comes within it.
constexpr float kAirTime = 1.05f;
/// The bot's half width as the beams see it (metres).
constexpr float kReach = 0.4f;
constexpr float kNever = std::numeric_limits<float>::max();
/// Share of its run a bot keeps when it jumps.
constexpr float kCarry = 0.15f;
}  // namespace

void BeamJumper::Look(const engine::Vec3& feet, float* low, float* high) const {
  *low = kNever;
  *high = kNever;
  if (!surveyed_) {
    for (Rotating* beam : engine::FindObjectsOfType<Rotating>(true))
      beams_.emplace_back(beam);
    surveyed_ = true;
  }
  for (const engine::Ref<Rotating>& ref : beams_) {
    const Rotating* beam = ref.get();
    if (!beam) continue;
    const engine::Vec2 heights = beam->Heights();
    const float t = beam->SecondsUntilSweep(feet, kReach, kLookAhead);
    if (heights.y < feet.y + kKnee) {
      *low = std::min(*low, t);
    } else if (heights.x > feet.y + kKnee) {
      *high = std::min(*high, t);
    }
  }
}

void BeamJumper::Update() {
  Enemy* bot = GetComponent<Enemy>();
  if (!bot || bot->isEliminated || bot->isQualified) return;
  const RuleManager* rules = RuleManager::instance.get();
  if (!rules || !rules->isGameStarted()) return;
  if (bot->isBlockControl) {  // knocked down: the bot's own ground check takes over
    airborne_ = false;
    return;
  }
  if (airborne_) {
    Land(*bot);
    return;
  }
  float low = kNever, high = kNever;
  Look(transform()->position(), &low, &high);
  if (low > kLookAhead) {
    passJudged_ = false;
    return;
  }
  if (!passJudged_) {
    passJudged_ = true;
    willJump_ = engine::Random::value() >= missChance;
    lead_ = engine::Random::Range(leadMin, leadMax);
  }
  if (willJump_ && low <= lead_ && high > kAirTime) Jump(*bot);
}

void BeamJumper::Jump(Enemy& bot) {
  engine::NavMeshAgent* agent = bot.navmesh.get();
  engine::Rigidbody* body = bot.body();
  if (!agent || !agent->enabled() || !body) return;
  // Nearly on the spot: the pass was judged for where the bot stands, and a running jump
  // would carry it into the beam.
  const engine::Vec3 run = agent->velocity() * kCarry;
  agent->set_enabled(false);  // the body is physics' for the jump
  body->set_velocity({run.x, jumpSpeed, run.z});
  if (engine::Animator* a = bot.animator()) a->SetTrigger("Jump");
  airborne_ = true;
  airTime_ = 0.0f;
  passJudged_ = false;
}

void BeamJumper::Land(Enemy& bot) {
  airTime_ += engine::Time::deltaTime();
  engine::Rigidbody* body = bot.body();
  engine::NavMeshAgent* agent = bot.navmesh.get();
  if (!body || !agent || airTime_ < 0.25f || body->velocity().y > 0.5f) return;
  if (!OnFloor(transform()->position())) return;
  agent->set_enabled(true);
  if (!agent->isOnNavMesh()) {  // came down where no agent walks: physics keeps the body
    const engine::Vec3 v = body->velocity();
    agent->set_enabled(false);
    body->set_velocity(v);
    return;
  }
  airborne_ = false;
}

bool BeamJumper::OnFloor(const engine::Vec3& feet) const {
  for (engine::Collider* c : engine::Physics::OverlapSphere(feet, 0.25f)) {
    if (c->isTrigger()) continue;
    if (c->gameObject()->GetComponentInParent<BaseActor>()) continue;
    if (c->gameObject()->GetComponentInParent<Rotating>()) continue;  // a beam is no floor
    return true;
  }
  return false;
}
