/*
 * Owns the list of running tweens and advances them once per frame. AfterRoutines gives each live,
 * unpaused tween its time through Step, which calls Begin once the delay has passed, then Apply
 * for a value on the way or Finish for the last one. Kill and KillAll only flag tweens or complete
 * them; the list shrinks solely at the end of AfterRoutines, so a completion action may add or
 * kill tweens during any of these loops.
 */
#include "platform/animation/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Clock values are sums of float frame times: allow a microsecond so that 30 frames of 1/60 s
// finish a 0.5 s tween in the 30th frame, not the 31st.
constexpr double kTimeEpsilon = 1e-6;

Quat ToQuat(const TweenState::Values& v) {
  // Quat's constructor takes w first, while the component array keeps it last.
  return Quat(v[3], v[0], v[1], v[2]);
}
TweenState::Values FromQuat(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}

}  // namespace

TweenSystem& TweenSystem::Get() {
  return World::Current().GetSystem<TweenSystem>();
}

Tween TweenSystem::Add(std::shared_ptr<TweenState> state) {
  // Lets AfterRoutines give the tween no time in the frame it was made.
  state->createdFrame = Time::frameCount();
  tweens_.push_back(state);
  return Tween(std::move(state));
}

void TweenSystem::AfterRoutines() {
  const uint64_t frame = Time::frameCount();
  const double scaled = Time::deltaTime();
  const double real = Time::unscaledDeltaTime();
  // Index loop: completion actions may start new tweens, which join this pass with no time
  // elapsed yet.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenState> s = tweens_[i];  // keeps it alive while its action runs
    if (s->finished) continue;
    // Comes before the pause test, so a paused tween whose target has died is dropped too. Its
    // completion action does not run.
    if (!TargetAlive(*s)) {
      s->finished = true;
      continue;
    }
    if (s->paused) continue;
    // Even with no time the tween is stepped, so one without a delay begins and writes its value
    // in its first frame.
    const double dt = s->createdFrame == frame ? 0.0 : (s->realTime ? real : scaled);
    Step(*s, dt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
}

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // The pointer is copied because a completion action may add a tween and so reallocate the
    // list.
    std::shared_ptr<TweenState> s = tweens_[i];
    if (s->finished || !s->targeted || s->target.object() != target) continue;
    ++count;
    if (complete) {
      Complete(*s);
    } else {
      s->finished = true;
    }
  }
  return count;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenState> s = tweens_[i];
    if (s->finished) continue;
    ++count;
    if (complete) {
      Complete(*s);
    } else {
      s->finished = true;
    }
  }
  return count;
}

bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<TweenState>& s) {
    return !s->finished && s->targeted && s->target.object() == target;
  });
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::count_if(
      tweens_.begin(), tweens_.end(),
      [](const std::shared_ptr<TweenState>& s) { return !s->finished && TargetAlive(*s); }));
}

bool TweenSystem::TargetAlive(const TweenState& s) {
  return !s.targeted || s.target.object() != nullptr;
}

void TweenSystem::Step(TweenState& s, double dt) {
  s.elapsed += dt;
  if (!s.started) {
    if (s.elapsed + kTimeEpsilon < s.delay) return;
    Begin(s);
  }
  // Time beyond the delay counts towards the runs: elapsed 0.26 with a delay of 0.25 is 0.01 into
  // the first run.
  const double runTime = std::max(0.0, s.elapsed - s.delay);
  if (s.runDuration <= 0.0f) {
    // Runs of no length can't be divided into; an endless tween holds its end value and a limited
    // one ends at once.
    if (s.loops < 0) {
      Apply(s, 1.0f);
    } else {
      Finish(s);
    }
    return;
  }
  if (s.loops >= 0 && runTime + kTimeEpsilon >= static_cast<double>(s.loops) * s.runDuration) {
    Finish(s);
    return;
  }
  // For yoyo runs of 0.5 seconds, a time of 0.7 gives 1.4 runs: run 1, local 0.4, backwards, so
  // the ease is evaluated at 0.6.
  const double runs = runTime / s.runDuration;
  const double run = std::floor(runs);
  const float local = static_cast<float>(runs - run);
  const bool backwards = s.loopType == LoopType::Yoyo && static_cast<long long>(run) % 2 == 1;
  Apply(s, EaseValue(s.ease, backwards ? 1.0f - local : local));
}

void TweenSystem::Complete(TweenState& s) {
  if (s.finished) return;
  if (!TargetAlive(s)) {
    s.finished = true;
    return;
  }
  // Finish needs from and to, which Begin works out; a tween still in its delay has neither.
  if (!s.started) Begin(s);
  Finish(s);
}

void TweenSystem::Begin(TweenState& s) {
  s.started = true;
  TweenState::Values current{};
  if (s.hasStartValue) {
    current = s.startOverride;
    // Written out at once because a relative tween adds to the property's current value, which
    // must therefore be the start value.
    s.write(current);
  } else {
    s.read(current);
  }
  s.from = current;
  float distance = 0.0f;
  if (s.isRotation) {
    const Quat from = glm::normalize(ToQuat(s.from));
    Quat to = s.relative ? from * ToQuat(s.endValue) : ToQuat(s.endValue);
    to = glm::normalize(to);
    // q and -q are the same rotation, so the nearer one is taken. A relative change of 270 degrees
    // thus runs as 90 degrees the other way.
    if (glm::dot(from, to) < 0.0f) to = -to;  // the shortest turn
    s.from = FromQuat(from);
    s.to = FromQuat(to);
    distance = Angle(from, to);
  } else {
    float sum = 0.0f;
    for (int i = 0; i < s.components; ++i) {
      s.to[i] = s.relative ? s.from[i] + s.endValue[i] : s.endValue[i];
      sum += (s.to[i] - s.from[i]) * (s.to[i] - s.from[i]);
    }
    // Straight-line distance over the components: a move by (3, 4, 0) at speed 2 takes 5 / 2 = 2.5
    // seconds.
    distance = std::sqrt(sum);
  }
  if (s.speedBased) {
    if (s.duration <= 0.0f) {
      Log::Warningf("tween: speed {} is not positive; the tween jumps to its end", s.duration);
      s.runDuration = 0.0f;
    } else {
      s.runDuration = distance / s.duration;
    }
  } else {
    s.runDuration = std::max(0.0f, s.duration);
  }
  s.appliedEase = 0.0f;
  // Runs become seconds only now that the length of one is known: 1.5 runs of 2 seconds add 3. A
  // point past the last run makes the same step finish the tween.
  if (s.startProgress > 0.0) s.elapsed += s.startProgress * s.runDuration;
}

void TweenSystem::Apply(TweenState& s, float eased) {
  if (s.isRotation) {
    // Rotations are written whole, even relative ones, so they do not add up with other tweens on
    // the property.
    const Quat q = glm::normalize(glm::slerp(ToQuat(s.from), ToQuat(s.to), eased));
    s.write(FromQuat(q));
    return;
  }
  TweenState::Values v{};
  if (s.relative) {
    // Add this frame's share of the change, so that other tweens' changes are kept.
    s.read(v);
    // With a change of 10, going from eased 0.3 to 0.5 adds 2. When a yoyo runs back the step is
    // negative and takes the change away again.
    const float step = eased - s.appliedEase;
    for (int i = 0; i < s.components; ++i)
      v[i] += (s.to[i] - s.from[i]) * step;
  } else {
    for (int i = 0; i < s.components; ++i)
      v[i] = s.from[i] + (s.to[i] - s.from[i]) * eased;
  }
  s.appliedEase = eased;
  s.write(v);
}

void TweenSystem::Finish(TweenState& s) {
  // An even number of yoyo runs ends where it began, so the last value is the start.
  const bool endsBackwards = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  Apply(s, endsBackwards ? 0.0f : 1.0f);
  s.finished = true;
  // The state is marked finished and the action moved out before the call, so the action can't be
  // run again through the handle. Moving it also frees what it captured once it returns, such as a
  // handle to this very tween.
  std::function<void()> action = std::move(s.onComplete);
  s.onComplete = nullptr;
  if (action) action();
}

}  // namespace engine
