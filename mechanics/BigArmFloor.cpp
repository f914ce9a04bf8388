/*
 * Runs the panels' warnings and drops over a round and gives bots a place to run to. Update starts
 * its clock on the first frame the game counts as started, then warns and drops rings by index,
 * drops panels warned singly and watches for the mark to appear. Warnings and a newly shown mark
 * go through Alert, which schedules a delayed Flee for each endangered bot; Flee takes a new
 * target from GetWalkablePosition. Panels are warned before Alert runs, because its danger test
 * asks which panels are still safe.
 */
#include "mechanics/BigArmFloor.h"

#include "actors/Enemy.h"
#include "actors/LevelError.h"
#include "foundation/Delegate.h"
#include "mechanics/BigArmPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(BigArmFloor, "BigArmFloor")

namespace {
constexpr int kDraws = 12;       // tries for a place clear of the mark
constexpr float kSpread = 1.0f;  // metres a place may lie off its panel's centre
}  // namespace

void BigArmFloor::Start() {
  for (BigArmPanel* panel : gameObject()->GetComponentsInChildren<BigArmPanel>())
    panels_.emplace_back(panel);
  if (panels_.empty()) ThrowLevelError(this, "expected at least one BigArmPanel below the floor");
}

void BigArmFloor::Update() {
  const RuleManager* rules = RuleManager::instance.get();
  if (!rules || !rules->isGameStarted()) return;
  if (!playing_) {
    playing_ = true;
    startedAt_ = engine::Time::time();
  }
  const double played = engine::Time::time() - startedAt_;
  // The loop stops at the first ring not yet due, so dropTimes has to rise from ring to ring. A
  // long frame can warn several rings at once.
  while (ringsWarned_ < static_cast<int>(dropTimes.size()) && played >= dropTimes[ringsWarned_])
    WarnRing(ringsWarned_++);
  // Only warned rings can drop, which also keeps the index inside dropTimes. A ring timed at 20
  // with a warnTime of 3 drops at 23.
  while (ringsDropped_ < ringsWarned_ && played >= dropTimes[ringsDropped_] + warnTime)
    DropRing(ringsDropped_++);
  DropPending();
  const bool shown = mark && mark->gameObject()->activeInHierarchy();
  // Reacts only to the change from hidden to shown, so bots are alerted once per showing and not
  // on each frame.
  if (shown && !markShown_) MarkShown();
  markShown_ = shown;
}

void BigArmFloor::WarnPanel(BigArmPanel& panel) {
  if (!panel.safe()) return;
  panel.Warn();
  pending_.push_back({engine::Ref<BigArmPanel>(&panel), engine::Time::time() + warnTime});
  Alert([this](const engine::Vec3& place) { return !OverSafePanel(place); }, ringReactionMin,
        ringReactionMax);
}

void BigArmFloor::DropPending() {
  const double now = engine::Time::time();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (now < it->dropAt) {
      ++it;
      continue;
    }
    if (it->panel) it->panel->Drop();
    it = pending_.erase(it);
  }
}

void BigArmFloor::WarnRing(int ring) {
  for (const auto& panel : panels_)
    if (panel && panel->ring == ring) panel->Warn();
  Alert([this](const engine::Vec3& place) { return !OverSafePanel(place); }, ringReactionMin,
        ringReactionMax);
}

void BigArmFloor::MarkShown() {
  Alert([this](const engine::Vec3& place) { return NearMark(place); }, markReactionMin,
        markReactionMax);
}

template <class Danger>
void BigArmFloor::Alert(Danger danger, float min, float max) {
  for (Enemy* bot : engine::FindObjectsOfType<Enemy>()) {
    if (bot->isEliminated || bot->isBlockControl || bot->hexLayer.get() != this) continue;
    // The target counts as well as the position: a bot on good ground may be running into the
    // danger.
    if (!danger(bot->transform()->position()) && !danger(bot->targetPoint)) continue;
    // Each bot draws its own delay. The Ref lets the callback skip a bot destroyed meanwhile, and
    // Flee checks again for one eliminated or without control by then.
    Tavi::Delegate::ScheduleScaled(this, engine::Random::Range(min, max),
                                   [this, b = engine::Ref<Enemy>(bot)] {
                                     if (b) Flee(*b);
                                   });
  }
}

void BigArmFloor::Flee(Enemy& bot) {
  if (bot.isEliminated || bot.isBlockControl) return;
  bot.targetPoint = GetWalkablePosition(bot.transform()->position());
}

bool BigArmFloor::OverSafePanel(const engine::Vec3& place) const {
  // Searches all panels, unsafe ones included, and only then asks whether the nearest is safe.
  // Skipping unsafe ones here would find safe ground far away and hide the danger underfoot.
  const BigArmPanel* nearest = nullptr;
  float best = 0.0f;
  for (const auto& panel : panels_) {
    if (!panel) continue;
    const float d = engine::HorizontalLength(panel->transform()->position() - place);
    if (!nearest || d < best) {
      nearest = panel.get();
      best = d;
    }
  }
  return nearest && nearest->safe();
}

BigArmPanel* BigArmFloor::NearestSafePanel(const engine::Vec3& place) const {
  BigArmPanel* nearest = nullptr;
  float best = 0.0f;
  for (const auto& panel : panels_) {
    if (!panel || !panel->safe()) continue;
    const float d = engine::HorizontalLength(panel->transform()->position() - place);
    if (!nearest || d < best) {
      nearest = panel.get();
      best = d;
    }
  }
  return nearest;
}

void BigArmFloor::DropRing(int ring) {
  for (const auto& panel : panels_)
    if (panel && panel->ring == ring) panel->Drop();
}

bool BigArmFloor::NearMark(const engine::Vec3& place) const {
  const engine::Transform* m = mark.get();
  if (!m || !m->gameObject()->activeInHierarchy()) return false;
  engine::Vec3 d = place - m->position();
  d.y = 0.0f;
  return glm::length(d) < markClearance;
}

engine::Vec3 BigArmFloor::GetWalkablePosition(const engine::Vec3&) {
  std::vector<BigArmPanel*> safe;
  for (const auto& panel : panels_)
    if (panel && panel->safe()) safe.push_back(panel.get());
  if (safe.empty()) return engine::Vec3{0.0f};
  engine::Vec3 place{0.0f};
  // If all draws land near the mark, the last one is kept, so the bot still gets a place on a safe
  // panel.
  for (int draw = 0; draw < kDraws; ++draw) {
    const BigArmPanel* panel =
        safe[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(safe.size())))];
    const engine::Vec2 off = engine::Random::insideUnitCircle() * kSpread;
    const engine::Transform* t = panel->transform();
    // Half the vertical scale lifts the place from the panel's centre to its top: a scale of 0.4
    // adds 0.2.
    place = t->position() + engine::Vec3{off.x, t->lossyScale().y * 0.5f, off.y};
    if (!NearMark(place)) break;
  }
  return place;
}
