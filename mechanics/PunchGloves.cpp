/*
 * Runs an endless punch cycle in which Punch schedules both Extend and its own next call, and
 * Extend schedules Retract.
 */
#include "mechanics/PunchGloves.h"

#include "foundation/Delegate.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(PunchGloves, "PunchGloves")

void PunchGloves::Start() {
  StartRoutine(FirstCycle());
}

engine::Routine PunchGloves::FirstCycle() {
  startScale_ = transform()->localScale();
  co_await engine::WaitSeconds{startDelay};
  Punch();
}

void PunchGloves::Punch() {
  Tavi::Delegate::Schedule(this, delay, [this] { Extend(); });
  // With delay 1 and duration 0.25, Extend comes at 1.0 s, Retract at 1.25 s and the next Punch at
  // 1.5 s.
  Tavi::Delegate::Schedule(this, delay + 2.0f * duration, [this] { Punch(); });
}

void PunchGloves::Extend() {
  punching = true;
  engine::Tweens::Scale(transform(), target, duration);
  Tavi::Delegate::Schedule(this, duration, [this] { Retract(); });
}

void PunchGloves::Retract() {
  punching = false;
  engine::Tweens::Scale(transform(), startScale_, duration);
}
