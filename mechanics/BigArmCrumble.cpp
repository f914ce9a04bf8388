/*
 * Warns the floor's safe panels one at a time while a round runs, in an order fixed at the first
 * step. Update keeps the round clock and, when a step is due, takes a panel from Next and hands it
 * to BigArmFloor, which warns it and later drops it. StepsBefore and SecondsBefore walk the same
 * order from the same cursor, so their forecast agrees with Next while no panel is lost in another
 * way.
 */
#include "mechanics/BigArmCrumble.h"

#include <algorithm>
#include <cmath>

#include "actors/LevelError.h"
#include "mechanics/BigArmFloor.h"
#include "mechanics/BigArmPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(BigArmCrumble, "BigArmCrumble")

namespace {

/// Degrees from `from` to the panel's bearing round the floor's centre, going the sweep's way,
/// in [0, 360).
float SweepAngle(const BigArmPanel& panel, const engine::Vec3& centre, float from) {
  const engine::Vec3 d = panel.transform()->position() - centre;
  const float bearing = glm::degrees(std::atan2(d.x, d.z));
  // fmod keeps the sign, so a bearing of -90 seen from 30 gives -120, which the next line turns
  // into 240.
  const float angle = std::fmod(bearing - from, 360.0f);
  return angle < 0.0f ? angle + 360.0f : angle;
}

}  // namespace

void BigArmCrumble::Start() {
  floor_ = GetComponent<BigArmFloor>();
  if (!floor_) ThrowLevelError(this, "expected a BigArmFloor on the same object");
}

void BigArmCrumble::Begin() {
  startBearing_ = engine::Random::Range(0.0f, 360.0f);
  const engine::Vec3 centre = transform()->position();
  for (const engine::Ref<BigArmPanel>& panel : floor_->panels())
    if (panel) order_.push_back(panel);
  // Round the machine from the start; along one bearing, the outer rings first.
  std::stable_sort(order_.begin(), order_.end(), [&](const auto& a, const auto& b) {
    const float sa = SweepAngle(*a, centre, startBearing_);
    const float sb = SweepAngle(*b, centre, startBearing_);
    if (std::abs(sa - sb) > 0.5f) return sa < sb;
    return a->ring < b->ring;
  });
  begun_ = true;
}

void BigArmCrumble::Update() {
  const RuleManager* rules = RuleManager::instance.get();
  if (!rules || !rules->isGameStarted() || rules->isGameFinished()) return;
  roundTime_ += engine::Time::deltaTime();
  // Step n is due at from + every * n: 96, 106, 116 seconds with the defaults. One frame takes at
  // most one step, so a late count catches up over the following frames.
  if (every <= 0.0f || roundTime_ < from + every * static_cast<float>(steps_)) return;
  if (!floor_) return;
  if (!begun_) Begin();
  ++steps_;
  if (BigArmPanel* panel = Next()) floor_->WarnPanel(*panel);
}

BigArmPanel* BigArmCrumble::Next() {
  for (size_t k = 0; k < order_.size(); ++k) {
    const size_t at = (cursor_ + k) % order_.size();
    if (order_[at] && order_[at]->safe()) {
      // The cursor stays on the returned panel; once warned it is no longer safe, so the next
      // search passes over it.
      cursor_ = at;
      return order_[at].get();
    }
  }
  return nullptr;
}

int BigArmCrumble::StepsBefore(const BigArmPanel& panel) const {
  if (!panel.safe()) return -1;
  int before = 0;
  for (size_t k = 0; k < order_.size(); ++k) {
    const BigArmPanel* p = order_[(cursor_ + k) % order_.size()].get();
    if (p == &panel) return before;
    if (p && p->safe()) ++before;
  }
  return -1;
}

float BigArmCrumble::SecondsBefore(const BigArmPanel& panel) const {
  const int before = StepsBefore(panel);
  if (before < 0) return -1.0f;
  // An overdue step counts as due now. At 100 seconds with one step taken, the next is at 106, so
  // a panel with two before it has 6 + 20 = 26 seconds.
  const float next = std::max(from + every * static_cast<float>(steps_), roundTime_);
  return next - roundTime_ + every * static_cast<float>(before);
}
