#include "mechanics/LiftRider.h"

#include "actors/Enemy.h"
#include "mechanics/LiftStop.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(LiftRider, "LiftRider")

namespace {
/// A waiting bot steps on from no further than this from the landing (metres, horizontal).
constexpr float kWaitReach = 2.2f;
/// On its way down the deck may stand this far above the landing when the bot sets off: it
/// comes down to the landing while the bot crosses to it.
constexpr float kBoardLead = 0.9f;
/// Walking pace on and off the deck, and while finding a place on it (m/s).
constexpr float kStepPace = 5.0f;
constexpr float kRidePace = 2.0f;
/// The small hop onto the deck and off it (upward speed, m/s): it clears the deck's edge.
constexpr float kHopSpeed = 4.0f;
/// A bot is on the deck this far inside its edges (metres).
constexpr float kOnDeck = 0.3f;
/// Riders set off this far (metres) below the top, so that they reach the deck's edge as it
/// arrives and are off before it sinks again.
constexpr float kLeaveEarly = 0.5f;
/// A rider counts as off once its feet are this close below the upper landing (metres).
constexpr float kOffSlack = 0.4f;
/// Longest steps on or off (seconds) before the rider looks again where it is.
constexpr float kStepLimit = 2.5f;
/// A bot that fell this far below the landing is in the shaft: the level puts it back.
constexpr float kFallen = 1.5f;
/// The longest a bot stays at a stop (seconds): a lift that does not come leaves it to walk.
constexpr float kGiveUp = 30.0f;
}  // namespace

void LiftRider::Begin(LiftStop* at) {
  stop = at;
  stopSeconds = 0.0f;
  Enter(Phase::Wait);
  // The bot may count the way point as reached before it stands there: the agent takes it on
  // to its spot by the landing.
  Enemy* bot = GetComponent<Enemy>();
  engine::NavMeshAgent* agent = bot ? bot->navmesh.get() : nullptr;
  if (agent && agent->enabled()) agent->SetDestination(bot->targetPoint);
}

void LiftRider::Enter(Phase next) {
  phase = next;
  phaseSeconds = 0.0f;
}

void LiftRider::Update() {
  if (phase == Phase::Idle) return;
  Enemy* bot = GetComponent<Enemy>();
  if (!bot) return;
  if (bot->isEliminated || bot->isQualified) {
    phase = Phase::Idle;
    return;
  }
  if (!stop || bot->isBlockControl) {  // knocked down: the bot's own ground check takes over
    End(*bot, false);
    return;
  }
  const float dt = engine::Time::deltaTime();
  phaseSeconds += dt;
  stopSeconds += dt;
  const engine::Vec3 feet = transform()->position();
  if (feet.y < stop->Landing().y - kFallen || stopSeconds > kGiveUp) {
    End(*bot, false);
    return;
  }
  switch (phase) {
    case Phase::Wait:
      Wait(*bot);
      break;
    case Phase::Board:
      Board(*bot);
      break;
    case Phase::Ride:
      Ride(*bot);
      break;
    case Phase::Leave:
      Leave(*bot);
      break;
    case Phase::Idle:
      break;
  }
}

void LiftRider::Wait(Enemy& bot) {
  // The agent still walks the bot to its spot by the landing and holds it there.
  engine::Vec3 away = transform()->position() - stop->Landing();
  away.y = 0.0f;
  const bool near = glm::length(away) <= kWaitReach;
  if (engine::Animator* a = bot.animator()) {
    const engine::NavMeshAgent* agent = bot.navmesh.get();
    a->SetFloat("Speed", agent && glm::length(agent->velocity()) > 0.3f ? 1.0f : 0.0f);
  }
  if (!near || !stop->Boardable(kBoardLead)) return;
  DropAgent(bot);
  if (engine::Rigidbody* body = bot.body()) {
    const engine::Vec3 v = body->velocity();
    body->set_velocity({v.x, kHopSpeed, v.z});
  }
  if (engine::Animator* a = bot.animator()) a->SetTrigger("Jump");
  Enter(Phase::Board);
}

void LiftRider::Board(Enemy& bot) {
  const engine::Vec3 feet = transform()->position();
  Walk(bot, stop->RidePoint(), kStepPace);
  if (stop->OverDeck(feet, kOnDeck) && feet.y >= stop->DeckTop() - 0.25f) {
    Enter(Phase::Ride);
    return;
  }
  if (phaseSeconds < kStepLimit) return;
  // Missed the deck: back to waiting if still on the landing, else the level puts it back.
  if (TakeAgent(bot)) {
    bot.LeaveWayStop(false);
    phase = Phase::Idle;
    stop = {};
  }
}

void LiftRider::Ride(Enemy& bot) {
  const engine::Vec3 spot = stop->RidePoint();
  engine::Vec3 to = spot - transform()->position();
  to.y = 0.0f;
  if (glm::length(to) > 0.3f) {
    Walk(bot, spot, kRidePace);
  } else {
    Walk(bot, transform()->position(), 0.0f);
  }
  const float rise = stop->exit->position().y - stop->DeckTop();
  if (!stop->Descending() && rise <= kLeaveEarly) Enter(Phase::Leave);
}

void LiftRider::Leave(Enemy& bot) {
  const engine::Vec3 feet = transform()->position();
  if (phaseSeconds <= engine::Time::deltaTime()) {  // the hop over the upper landing's edge
    if (engine::Rigidbody* body = bot.body()) {
      const engine::Vec3 v = body->velocity();
      body->set_velocity({v.x, std::max(v.y, kHopSpeed), v.z});
    }
    if (engine::Animator* a = bot.animator()) a->SetTrigger("Jump");
  }
  Walk(bot, stop->exit->position(), kStepPace);
  const bool up = feet.y >= stop->exit->position().y - kOffSlack;
  if (up && !stop->OverDeck(feet, 0.0f) && TakeAgent(bot)) {
    End(bot, true);
    return;
  }
  if (phaseSeconds < kStepLimit) return;
  if (stop->OverDeck(feet, kOnDeck)) {
    Enter(Phase::Ride);  // still on the deck: ride it round again
  } else {
    End(bot, false);
  }
}

void LiftRider::End(Enemy& bot, bool arrived) {
  if (arrived) ++rides;
  phase = Phase::Idle;
  stop = {};
  if (!arrived && !bot.isBlockControl) TakeAgent(bot);
  bot.LeaveWayStop(arrived);
}

void LiftRider::Walk(Enemy& bot, const engine::Vec3& point, float pace) {
  engine::Rigidbody* body = bot.body();
  if (!body) return;
  engine::Vec3 way = point - transform()->position();
  way.y = 0.0f;
  const float length = glm::length(way);
  const engine::Vec3 v = body->velocity();
  if (length < 1e-3f || pace <= 0.0f) {
    body->set_velocity({0.0f, v.y, 0.0f});
    if (engine::Animator* a = bot.animator()) a->SetFloat("Speed", 0.0f);
    return;
  }
  const engine::Vec3 step = way / length * std::min(pace, length / 0.1f);
  body->set_velocity({step.x, v.y, step.z});
  transform()->set_rotation(engine::LookRotation(way));
  if (engine::Animator* a = bot.animator()) a->SetFloat("Speed", 1.0f);
}

bool LiftRider::TakeAgent(Enemy& bot) {
  engine::NavMeshAgent* agent = bot.navmesh.get();
  if (!agent) return false;
  if (agent->enabled()) return true;
  engine::Rigidbody* body = bot.body();
  const engine::Vec3 v = body ? body->velocity() : engine::Vec3{0.0f};
  agent->set_enabled(true);
  if (agent->isOnNavMesh()) return true;
  agent->set_enabled(false);
  if (body) body->set_velocity(v);
  return false;
}

void LiftRider::DropAgent(Enemy& bot) {
  if (engine::NavMeshAgent* agent = bot.navmesh.get()) agent->set_enabled(false);
}
