#pragma once

#include "platform/animation/Ease.h"
#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Transform;

/// What a TweenAnimation moves. Stored in data as these integers.
enum class TweenAnimationType {
  Move = 0,         // world position to endValue
  LocalMove = 1,    // local position to endValue
  Rotate = 2,       // world rotation to endValue (euler degrees)
  LocalRotate = 3,  // local rotation to endValue (euler degrees)
  Scale = 4,        // local scale to endValue
};

/// A tween set up in a scene: it holds its settings, makes its tween before its first frame
/// (when autoPlay) and can be rebuilt from its current settings at any time, e.g. with a new
/// duration. The first tween it makes records where the target stood (its origin); every
/// rebuilt tween runs from that origin and goes on at the point of its runs where the old one
/// was, so a rebuild changes the pace without a jump.
class TweenAnimation : public Component {
  HR_COMPONENT(TweenAnimation)
  TweenAnimation() = default;
  /// A copy has the settings only: no tween, no recorded origin.
  TweenAnimation(const TweenAnimation& other);

  /// The tweened transform; empty means this object's own.
  Ref<Transform> target;
  TweenAnimationType animationType = TweenAnimationType::LocalRotate;
  /// Position, euler degrees or scale; a change from the origin when isRelative.
  Vec3 endValue{0.0f};
  bool isRelative = false;
  /// Seconds per run, or units (degrees) per second when isSpeedBased.
  float duration = 1.0f;
  bool isSpeedBased = false;
  /// Seconds before the first run.
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  /// Number of runs; -1 for ever.
  int loops = -1;
  LoopType loopType = LoopType::Yoyo;
  bool autoPlay = true;
  bool realTime = false;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("animationType", animationType);
    v("endValue", endValue);
    v("isRelative", isRelative);
    v("duration", duration);
    v("isSpeedBased", isSpeedBased);
    v("delay", delay);
    v("ease", ease);
    v("loops", loops);
    v("loopType", loopType);
    v("autoPlay", autoPlay);
    v("realTime", realTime);
  }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Kills the running tween and makes a new one from the current settings, paused; Play
  /// starts it. The new tween goes on at the point of the runs where the old one stood (or
  /// was killed). The delay applies only to the very first tween.
  void RecreateTween();
  /// Plays (or resumes) the tween; makes one first if there is none.
  void Play();
  void Pause();
  /// Ends the running tween where it stands (a later RecreateTween goes on from there).
  void KillTween();
  Tween tween() const { return tween_; }

 private:
  Transform* Target() const;
  bool SettingsValid() const;
  void RecordOrigin(Transform& t);
  Tween MakeTween(Transform& t);
  double Phase() const;

  Tween tween_;
  bool hasOrigin_ = false;
  Vec3 originVector_{0.0f};
  Quat originRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  double resumeProgress_ = 0.0;
  bool madeOnce_ = false;
  bool pausedByDisable_ = false;
};

}  // namespace engine
