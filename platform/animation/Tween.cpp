/*
 * Implements the handle side of a tween: settings and queries go straight to a TweenState that
 * copies of the handle and the TweenSystem share. A default-made handle has no state, hence the
 * null test in each method. The system reads the start value, speed mode and start progress once,
 * when the tween begins, but looks at ease, loops, clock and pause on every step.
 */
#include "platform/animation/Tween.h"

#include "platform/animation/TweenState.h"
#include "platform/animation/TweenSystem.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (state_) state_->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Any negative count becomes -1 and 0 becomes 1, so later code meets either -1 or a count of
    // at least 1.
    state_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    state_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
  if (state_) state_->speedBased = on;
  return *this;
}

Tween& Tween::SetRelative(bool on) {
  if (state_) state_->relative = on;
  return *this;
}

Tween& Tween::SetRealTime(bool on) {
  if (state_) state_->realTime = on;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (state_) state_->onComplete = std::move(action);
  return *this;
}

Tween& Tween::SetStartProgress(double runs) {
  if (state_) state_->startProgress = runs > 0.0 ? runs : 0.0;
  return *this;
}

Tween& Tween::ChangeStartValue(float value) {
  if (state_) {
    state_->hasStartValue = true;
    state_->startOverride = {value, 0.0f, 0.0f, 0.0f};
  }
  return *this;
}

Tween& Tween::ChangeStartValue(const Vec3& value) {
  if (state_) {
    state_->hasStartValue = true;
    state_->startOverride = {value.x, value.y, value.z, 0.0f};
  }
  return *this;
}

Tween& Tween::ChangeStartValue(const Quat& value) {
  if (state_) {
    state_->hasStartValue = true;
    // The order x, y, z, w must match the one TweenSystem uses to rebuild the quaternion.
    state_->startOverride = {value.x, value.y, value.z, value.w};
  }
  return *this;
}

Tween& Tween::ChangeStartValue(const Color& value) {
  if (state_) {
    state_->hasStartValue = true;
    state_->startOverride = {value.r, value.g, value.b, value.a};
  }
  return *this;
}

Tween& Tween::Pause() {
  if (state_) state_->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (state_) state_->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  // A finished tween is left alone, so its completion action can't run a second time.
  if (!state_ || state_->finished) return;
  if (complete) {
    TweenSystem::Complete(*state_);
  } else {
    // Only flagged here; the system drops the state at the end of its next pass.
    state_->finished = true;
  }
}

bool Tween::isActive() const {
  // The target is checked here too, because it may die before the system's next pass marks the
  // tween finished.
  return state_ && !state_->finished && (!state_->targeted || state_->target.object());
}

bool Tween::isPlaying() const {
  return isActive() && !state_->paused;
}

float Tween::duration() const {
  if (!state_) return 0.0f;
  if (state_->started) return state_->runDuration;
  return state_->speedBased ? 0.0f : state_->duration;
}

double Tween::progress() const {
  if (!state_ || !state_->started) return 0.0;
  // A finished tween with limited loops reports them all, even if it was killed early; read the
  // progress before killing to learn where it stood.
  if (state_->finished && state_->loops > 0) return state_->loops;
  if (state_->runDuration <= 0.0f) return state_->finished ? 1.0 : 0.0;
  // With elapsed 2.5, delay 1 and runs of 1 second, this gives 1.5.
  const double run = state_->elapsed - state_->delay;
  return run > 0.0 ? run / state_->runDuration : 0.0;
}

}  // namespace engine
