#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Transform;
}

/// The giant machine of the big-arm level. Its head turns by a random angle, pauses, turns and
/// fires a volley of balls in straight lines at the target mark; its upper and lower arms run
/// looping tween animations (a TweenAnimation on each arm's object). As the level goes on the
/// volleys grow from one ball to MaxBall and the arms' animations are rebuilt step by step with
/// a growing value. Four routines, started before the first frame, run all of it until the
/// level is unloaded, countdown included. The balls come from the "Pools" pool.
class LevelBigArm : public engine::Component {
  HR_COMPONENT(LevelBigArm)

  /// The turning head.
  engine::Ref<engine::Transform> head;
  /// Upper arm and lower arm (the leg); each carries a looping TweenAnimation.
  engine::Ref<engine::Transform> armTop;
  engine::Ref<engine::Transform> armBottom;
  /// Target mark: a volley's balls fly to where it stands when the volley starts.
  engine::Ref<engine::Transform> X;
  /// Seconds between volley-size increases.
  float timeDelayChangeCountBall = 20.0f;
  /// Seconds between arm pace steps.
  float timeDelayChangeSpeed = 5.0f;
  /// Balls per volley, and the largest volley.
  int CountBall = 1;
  int MaxBall = 3;
  /// Limits of the arms' animation values, and the step added at each rebuild.
  int maxSpeedArm = 50;
  int maxSpeedLeg = 50;
  int deltaSpeedArm = 5;
  int deltaSpeedLeg = 5;
  /// Ball template; balls start at its world position.
  engine::Ref<engine::Transform> bulletDefault;
  /// Kept with the machine's data; nothing reads them.
  float lenghtShootMin = -0.014f;
  float lenghtShootMax = -0.035f;

  template <class V>
  void Reflect(V& v) {
    v("head", head);
    v("armTop", armTop);
    v("armBottom", armBottom);
    v("X", X);
    v("timeDelayChangeCountBall", timeDelayChangeCountBall);
    v("timeDelayChangeSpeed", timeDelayChangeSpeed);
    v("CountBall", CountBall);
    v("MaxBall", MaxBall);
    v("maxSpeedArm", maxSpeedArm);
    v("maxSpeedLeg", maxSpeedLeg);
    v("deltaSpeedArm", deltaSpeedArm);
    v("deltaSpeedLeg", deltaSpeedLeg);
    v("bulletDefault", bulletDefault);
    v("lenghtShootMin", lenghtShootMin);
    v("lenghtShootMax", lenghtShootMax);
  }

  /// Readies the tweening facility and starts the four routines: the head at 10 degrees per
  /// second turning 10 to 90 degrees after 1 to 3 s pauses, volley growth, and each arm's pace.
  void Start() override;

  /// For ever: draw a turn, pause, turn the head (speed degrees per second), fire a volley.
  engine::Routine RotateHead(float speed, float angleMin, float angleMax, float timeDelayMin,
                             float timeDelayMax);
  /// One volley of CountBall balls (read before each ball), 0.5 s apart, at the mark.
  engine::Routine ShootBall();
  /// Adds a ball to the volleys every delay seconds until they hold MaxBall.
  engine::Routine ChangeMaxBall(float delay);
  /// Rebuilds the upper (lower) arm's animation every delay seconds, its value growing by the
  /// step, until the value reaches the limit.
  engine::Routine ChangeSpeedArm(float delay);
  engine::Routine ChangeSpeedLeg(float delay);

 private:
  engine::Routine ChangeSpeed(engine::Ref<engine::Transform> arm, int limit, int delta,
                              float delay);
  /// Takes a ball from the pool and flies it to target.
  void LaunchBall(const engine::Vec3& target);
};
