#pragma once

#include <memory>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/animation/Tween.h"
#include "platform/animation/TweenState.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Object;

/// Defaults for tweens whose settings do not say otherwise.
struct TweenSettings {
  Ease defaultEase = Ease::OutQuad;
};

/// Runs every tween of the world once per frame, after the frame's routines and before the
/// animators. Tweens run in creation order; a tween created during a frame starts counting at
/// that frame's time, so a 0.5 s tween made in frame n completes in the frame whose time is
/// 0.5 s later. A tween whose target has been destroyed ends silently.
class TweenSystem : public EngineSystem {
 public:
  /// The current world's tween system, created on first use.
  static TweenSystem& Get();

  int priority() const override { return 0; }
  void AfterRoutines() override;

  /// Takes a filled-in tween and runs it from this frame on.
  Tween Add(std::shared_ptr<TweenState> state);
  /// Ends every tween of target; with complete they jump to their end and run their
  /// completion actions. Returns how many were ended.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  /// Tweens running or waiting for their delay.
  int activeCount() const;

  TweenSettings& settings() { return settings_; }
  void set_settings(const TweenSettings& s) { settings_ = s; }

  /// Moves one tween forward by dt seconds of its clock (exposed for Tween::Kill).
  static void Step(TweenState& s, double dt);
  /// Ends a tween at its final value, running its completion action.
  static void Complete(TweenState& s);

 private:
  static bool TargetAlive(const TweenState& s);
  static void Begin(TweenState& s);
  static void Apply(TweenState& s, float eased);
  static void Finish(TweenState& s);

  std::vector<std::shared_ptr<TweenState>> tweens_;
  TweenSettings settings_;
};

}  // namespace engine
