#include "app/practice/BigArmPilot.h"

#include <algorithm>

#include "actors/BaseActor.h"
#include "actors/Player.h"
#include "app/practice/Autopilot.h"
#include "app/practice/PilotStick.h"
#include "mechanics/BigArmCrumble.h"
#include "mechanics/BigArmFloor.h"
#include "mechanics/BigArmPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "rules/RuleManager.h"

namespace app {

HR_REGISTER_COMPONENT(BigArmPilot, "BigArmPilot")

namespace {

// Distances are horizontal, in metres.
/// Seconds between fresh choices of where to stand (sooner when the mark shows or the target
/// panel is warned).
constexpr double kChoiceInterval = 0.5;
/// A place this near the shown mark is in the balls' way.
constexpr float kMarkDanger = 4.2f;
/// Bots nearer than this to a place crowd it (they shove and block).
constexpr float kCrowdReach = 3.0f;
/// Close enough to the target panel's centre to stand still.
constexpr float kArrived = 0.9f;
/// A new target must beat the current one by this much to be taken.
constexpr float kStickiness = 1.5f;
/// A panel the crumbling ground reaches within this many seconds is worse the sooner it goes.
constexpr float kCrumbleHorizon = 25.0f;

float Flat(const engine::Vec3& a, const engine::Vec3& b) {
  return engine::HorizontalLength(a - b);
}

}  // namespace

void BigArmPilot::OnDisable() {
  stick_.Release();
}

void BigArmPilot::Update() {
  const Player* contestant = GetComponent<Player>();
  const RuleManager* rules = RuleManager::instance.get();
  if (!contestant || !rules || !rules->isGameStarted() || rules->isGameFinished() ||
      contestant->isEliminated || contestant->isBlockControl) {
    stick_.Release();
    return;
  }
  if (!surveyed_) {
    surveyed_ = true;
    floor_ = engine::FindObjectOfType<BigArmFloor>();
    crumble_ = engine::FindObjectOfType<BigArmCrumble>();
    for (BaseActor* actor : engine::FindObjectsOfType<BaseActor>())
      if (actor != contestant) others_.emplace_back(actor);
  }
  if (!floor_) return;
  const engine::Vec3 feet = transform()->position();
  const bool targetBad =
      !target_ || !target_->safe() || floor_->NearMark(target_->transform()->position());
  if (targetBad || engine::Time::time() >= nextChoice_) {
    BigArmPanel* best = Choose(feet);
    if (best && (targetBad || Score(*best, feet) > Score(*target_, feet) + kStickiness))
      target_ = best;
    nextChoice_ = engine::Time::time() + kChoiceInterval;
  }
  if (!target_) {
    stick_.Release();
    return;
  }
  engine::Vec3 to = target_->transform()->position() - feet;
  to.y = 0.0f;
  if (glm::length(to) < kArrived && !floor_->NearMark(feet)) {
    stick_.Release();
    return;
  }
  stick_.Steer(to);
}

float BigArmPilot::Score(const BigArmPanel& panel, const engine::Vec3& feet) const {
  const engine::Vec3 at = panel.transform()->position();
  // In from the edge: the rings that go next are worse. The two that never go are as good as
  // each other (the one by the machine's base has less room to dodge in).
  const int lastToGo = static_cast<int>(floor_->dropTimes.size());
  float score = 3.0f * static_cast<float>(std::min(panel.ring, lastToGo) - floor_->ringsWarned());
  if (panel.ring <= floor_->ringsWarned()) score -= 20.0f;  // the next ring to be warned
  if (crumble_) {
    const float before = crumble_->SecondsBefore(panel);
    if (before >= 0.0f && before < kCrumbleHorizon) score -= kCrumbleHorizon - before;
  }
  if (floor_->NearMark(at) || (floor_->mark && floor_->mark->gameObject()->activeInHierarchy() &&
                               Flat(at, floor_->mark->position()) < kMarkDanger))
    score -= 40.0f;
  for (const engine::Ref<BaseActor>& bot : others_) {
    if (!bot || bot->isEliminated) continue;
    const float d = Flat(at, bot->transform()->position());
    if (d < kCrowdReach) score -= 2.0f * (kCrowdReach - d);
  }
  // Near is better: every metre to run is time in the open.
  score -= 0.4f * Flat(at, feet);
  return score;
}

BigArmPanel* BigArmPilot::Choose(const engine::Vec3& feet) const {
  BigArmPanel* best = nullptr;
  float bestScore = 0.0f;
  for (const engine::Ref<BigArmPanel>& panel : floor_->panels()) {
    if (!panel || !panel->safe()) continue;
    const float s = Score(*panel, feet);
    if (!best || s > bestScore) {
      best = panel.get();
      bestScore = s;
    }
  }
  return best;
}

}  // namespace app
