#pragma once

#include <functional>
#include <memory>

#include "platform/animation/Ease.h"
#include "platform/core/Math.h"

namespace engine {

/// How a tween with several runs plays them: each run from the start again, or every second
/// run backwards (there and back).
enum class LoopType { Restart = 0, Yoyo = 1 };

struct TweenState;

/// A handle to one tween made by Tweens (Tweens.h). Settings are chained right after creation:
///
///   Tweens::Scale(t, 1.2f, 0.4f).SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
///
/// They take effect when the tween starts, that is once its delay has passed in the tween
/// phase of a frame (after the frame's routines). A handle to a tween that has completed or
/// been killed is inactive; every call on it does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  /// Seconds before the first run starts (counted on the tween's clock).
  Tween& SetDelay(float seconds);
  /// Number of runs; -1 runs for ever. Yoyo runs every second one backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Reads the duration as a speed: units per second for moves and scales, degrees per second
  /// for rotations; the run's duration follows from the distance when the tween starts.
  Tween& SetSpeedBased(bool on = true);
  /// Reads the end value as a change from the value at start. Relative moves and scales add
  /// their change frame by frame, so several of them on one object add up.
  Tween& SetRelative(bool on = true);
  /// Runs on real time (on while the time scale is 0) instead of game time.
  Tween& SetRealTime(bool on = true);
  /// Runs once when the last run ends (not when the tween is killed).
  Tween& OnComplete(std::function<void()> action);
  /// Starts the runs at this point, counted in runs (1.5 is halfway through the second run).
  Tween& SetStartProgress(double runs);
  /// Starts from these values instead of the value the property has when the tween starts.
  Tween& ChangeStartValue(float value);
  Tween& ChangeStartValue(const Vec3& value);
  Tween& ChangeStartValue(const Quat& value);
  Tween& ChangeStartValue(const Color& value);

  /// Stops the tween's clock; Play lets it run on.
  Tween& Pause();
  Tween& Play();
  /// Ends the tween now. With complete, the property first jumps to its final value and the
  /// completion action runs.
  void Kill(bool complete = false);

  /// Still running or waiting (not completed, not killed, target alive).
  bool isActive() const;
  bool isPlaying() const;
  /// Seconds of one run: for a speed-based tween known once it has started (0 before).
  float duration() const;
  /// Runs played so far (1.5: halfway through the second run); 0 during the delay.
  double progress() const;
  explicit operator bool() const { return isActive(); }

 private:
  std::shared_ptr<TweenState> state_;
};

}  // namespace engine
