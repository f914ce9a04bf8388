/*
 * Drives one tween from a component's settings and lifecycle. Play makes the tween through
 * RecreateTween when none is active, and RecreateTween carries the old position in the runs over
 * to a fresh tween built by MakeTween from the recorded origin. pausedByDisable_ tells a pause
 * caused by disabling from one the caller asked for, so that enabling resumes only the former.
 */
#include "platform/animation/TweenAnimation.h"

#include <cmath>

#include "platform/animation/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(TweenAnimation, "TweenAnimation")

TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : Component(other),
      target(other.target),
      animationType(other.animationType),
      endValue(other.endValue),
      isRelative(other.isRelative),
      duration(other.duration),
      isSpeedBased(other.isSpeedBased),
      delay(other.delay),
      ease(other.ease),
      loops(other.loops),
      loopType(other.loopType),
      autoPlay(other.autoPlay),
      realTime(other.realTime) {}

void TweenAnimation::Awake() {
  // Bad settings disable the component before Start could play it.
  if (!SettingsValid()) set_enabled(false);
}

void TweenAnimation::Start() {
  if (autoPlay) Play();
}

void TweenAnimation::OnEnable() {
  if (pausedByDisable_) tween_.Play();
  pausedByDisable_ = false;
}

void TweenAnimation::OnDisable() {
  // A tween that is already paused is not marked, so enabling the object later leaves it paused.
  if (tween_.isPlaying()) {
    tween_.Pause();
    pausedByDisable_ = true;
  }
}

void TweenAnimation::OnDestroy() {
  tween_.Kill();
}

bool TweenAnimation::SettingsValid() const {
  // The enums are compared as integers because they can hold a number that has no enumerator. The
  // first problem found is the one logged.
  const int type = static_cast<int>(animationType);
  const char* problem = nullptr;
  if (type < 0 || type > static_cast<int>(TweenAnimationType::Scale)) {
    problem = "animationType must be 0 to 4";
  } else if (static_cast<int>(ease) < 0 || static_cast<int>(ease) > kLastEase) {
    problem = "ease is not a known ease";
  } else if (loopType != LoopType::Restart && loopType != LoopType::Yoyo) {
    problem = "loopType must be 0 (restart) or 1 (yoyo)";
  } else if (isSpeedBased && duration <= 0.0f) {
    problem = "a speed-based animation needs a positive speed in duration";
  }
  if (!problem) return true;
  Log::Errorf("TweenAnimation on '{}': {}; the animation is switched off", gameObject()->name(),
              problem);
  return false;
}

Transform* TweenAnimation::Target() const {
  if (Transform* t = target.get()) return t;
  return transform();
}

void TweenAnimation::RecordOrigin(Transform& t) {
  hasOrigin_ = true;
  // Reads the origin in the same space, world or local, that MakeTween tweens in; otherwise the
  // start value would not fit the property.
  switch (animationType) {
    case TweenAnimationType::Move:
      originVector_ = t.position();
      break;
    case TweenAnimationType::LocalMove:
      originVector_ = t.localPosition();
      break;
    case TweenAnimationType::Rotate:
      originRotation_ = t.rotation();
      break;
    case TweenAnimationType::LocalRotate:
      originRotation_ = t.localRotation();
      break;
    case TweenAnimationType::Scale:
      originVector_ = t.localScale();
      break;
  }
}

double TweenAnimation::Phase() const {
  // Where the tween stands in its runs; an endless yoyo keeps the direction it was going in.
  const double progress = tween_.progress();
  // Limited loops keep the full count, so runs already played still count towards the limit.
  // Endless ones are reduced: a yoyo at 7.3 becomes 1.3, which is 0.3 into a backward run.
  if (loops >= 0) return progress;
  return std::fmod(progress, loopType == LoopType::Yoyo ? 2.0 : 1.0);
}

Tween TweenAnimation::MakeTween(Transform& t) {
  const bool rotation = animationType == TweenAnimationType::Rotate ||
                        animationType == TweenAnimationType::LocalRotate;
  Tween made;
  if (rotation) {
    // The change is multiplied on the right, so it turns about the origin's own axes.
    const Quat end =
        isRelative ? originRotation_ * QuatFromEuler(endValue) : QuatFromEuler(endValue);
    made = animationType == TweenAnimationType::Rotate ? Tweens::Rotate(&t, end, duration)
                                                       : Tweens::LocalRotate(&t, end, duration);
    made.ChangeStartValue(originRotation_);
  } else {
    // Relative ends are made absolute here instead of through SetRelative, so a rebuild aims at
    // the same place: origin 2 with a change of 3 ends at 5 every time.
    const Vec3 end = isRelative ? originVector_ + endValue : endValue;
    switch (animationType) {
      case TweenAnimationType::Move:
        made = Tweens::Move(&t, end, duration);
        break;
      case TweenAnimationType::LocalMove:
        made = Tweens::LocalMove(&t, end, duration);
        break;
      default:
        made = Tweens::Scale(&t, end, duration);
        break;
    }
    // Without this the tween would start from wherever the previous one had left the target.
    made.ChangeStartValue(originVector_);
  }
  made.SetEase(ease).SetLoops(loops, loopType).SetSpeedBased(isSpeedBased).SetRealTime(realTime);
  return made;
}

void TweenAnimation::RecreateTween() {
  Transform* t = Target();
  if (!t || !SettingsValid()) return;
  // Must be read before the Kill below, which makes the tween inactive. If it was killed earlier,
  // the point saved by KillTween is used once and then cleared.
  const double progress = tween_.isActive() ? Phase() : resumeProgress_;
  resumeProgress_ = 0.0;
  tween_.Kill();
  if (!hasOrigin_) RecordOrigin(*t);
  tween_ = MakeTween(*t);
  // The point is counted in runs, not seconds, so it survives a new duration: 0.5 of a run is 1
  // second at 2 seconds per run and 2 seconds at 4.
  tween_.SetStartProgress(progress).Pause();
  if (!madeOnce_) tween_.SetDelay(delay);
  madeOnce_ = true;
}

void TweenAnimation::Play() {
  if (!tween_.isActive()) RecreateTween();
  if (isActiveAndEnabled()) {
    tween_.Play();
  } else {
    // While disabled the tween stays paused, and this mark lets OnEnable start it.
    pausedByDisable_ = true;
  }
}

void TweenAnimation::Pause() {
  tween_.Pause();
  // Clears the mark, so that enabling does not undo an explicit pause.
  pausedByDisable_ = false;
}

void TweenAnimation::KillTween() {
  // Saved before the kill, since a finished tween no longer tells where it stood.
  if (tween_.isActive()) resumeProgress_ = Phase();
  tween_.Kill();
  pausedByDisable_ = false;
}

}  // namespace engine
