/*
 * Runs the machine as separate coroutines that share its fields. The head routine turns, waits for
 * the turn's callback and then awaits a whole volley before it draws the next turn. Meanwhile
 * another routine raises CountBall, which the volley loop reads, and one routine per arm rebuilds
 * that arm's tween with a growing duration. The routines end by themselves when the part they
 * drive is missing or their limit is reached.
 */
#include "mechanics/LevelBigArm.h"

#include <memory>

#include "foundation/Helper.h"
#include "platform/animation/TweenAnimation.h"
#include "platform/animation/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(LevelBigArm, "LevelBigArm")

namespace {

constexpr float kHeadSpeed = 10.0f;  // degrees per second
constexpr float kAngleMin = 10.0f;
constexpr float kAngleMax = 90.0f;
constexpr float kPauseMin = 1.0f;
constexpr float kPauseMax = 3.0f;
constexpr float kBallSpeed = 10.0f;  // units per second
constexpr float kBallScale = 50.0f;
constexpr double kBallInterval = 0.5;  // seconds between the balls of a volley

void Show(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

void LevelBigArm::Start() {
  engine::Tweens::Init();
  StartRoutine(RotateHead(kHeadSpeed, kAngleMin, kAngleMax, kPauseMin, kPauseMax));
  StartRoutine(ChangeMaxBall(timeDelayChangeCountBall));
  StartRoutine(ChangeSpeedArm(timeDelayChangeSpeed));
  StartRoutine(ChangeSpeedLeg(timeDelayChangeSpeed));
}

// ---- Head and volleys ----------------------------------------------------------------------

engine::Routine LevelBigArm::RotateHead(float speed, float angleMin, float angleMax,
                                        float timeDelayMin, float timeDelayMax) {
  while (true) {
    const float angle = engine::Random::Range(angleMin, angleMax);
    engine::Log::Infof("angle = {}", angle);
    engine::Transform* h = head.get();
    if (!h) co_return;
    const engine::Vec3 euler = engine::EulerFromQuat(h->localRotation());
    // The target is fixed before the pause, relative to the current pose: from a yaw of 30, a draw
    // of 45 gives 75 degrees.
    const engine::Quat target = engine::QuatFromEuler({euler.x, euler.y + angle, euler.z});
    co_await engine::WaitSeconds{engine::Random::Range(timeDelayMin, timeDelayMax)};
    // The head may have gone during the pause, so the reference is tested again and the pointer h
    // is not reused.
    if (!head) co_return;
    // The flag outlives this routine: the turn's action may come after the level is gone.
    auto turned = std::make_shared<bool>(false);
    Tavi::Helper::LocalRotate(head.get(), target, speed, true, [turned] { *turned = true; });
    // Polled frame by frame: a capturing condition in the co_await itself trips g++ 12.
    while (!*turned)
      co_await engine::NextFrame{};
    co_await ShootBall();
  }
}

engine::Routine LevelBigArm::ShootBall() {
  Show(X.get(), true);
  // Read once, so the balls of a volley share one aim even if the mark moves. Without a mark they
  // fly to the machine's own position.
  const engine::Vec3 target = X ? X->position() : transform()->position();
  // If CountBall rises from 1 to 2 during the half second after the first ball, this same volley
  // fires a second one.
  for (int i = 0; i < CountBall; ++i) {
    LaunchBall(target);
    // The wait also follows the last ball, so a volley of 3 holds back the next turn for 1.5
    // seconds.
    co_await engine::WaitSeconds{kBallInterval};
  }
}

void LevelBigArm::LaunchBall(const engine::Vec3& target) {
  const engine::Transform* source = bulletDefault.get();
  if (!source) {
    engine::Log::Error("LevelBigArm: no ball template (bulletDefault) to fire");
    return;
  }
  engine::Transform* ball =
      Tavi::PoolUtils::Spawn(*source, source->position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  if (!ball) return;
  ball->set_localScale(engine::Vec3{kBallScale});
  Show(ball, true);
  // The callback runs at the end of the flight, when the ball or the mark may be gone, so it
  // captures references it can test and not raw pointers.
  engine::Ref<engine::Transform> mark = X;
  engine::Ref<engine::Transform> flying(ball);
  Tavi::Helper::Move(ball, target, kBallSpeed, true, [mark, flying] {
    Show(mark.get(), false);
    if (!flying) return;
    Tavi::PoolUtils::Despawn(flying.get(), false);
    Show(flying.get(), false);
  });
}

// ---- Volley growth and the arms' pace ------------------------------------------------------

engine::Routine LevelBigArm::ChangeMaxBall(float delay) {
  // Growing from 1 to a MaxBall of 3 in steps of 20 seconds, the count rises at 20 and 40 seconds
  // and the routine ends.
  while (CountBall < MaxBall) {
    co_await engine::WaitSeconds{delay};
    ++CountBall;
    // The argument sets only the first wait; later ones read the field again.
    delay = timeDelayChangeCountBall;
  }
}

engine::Routine LevelBigArm::ChangeSpeedArm(float delay) {
  return ChangeSpeed(armTop, maxSpeedArm, deltaSpeedArm, delay);
}

engine::Routine LevelBigArm::ChangeSpeedLeg(float delay) {
  return ChangeSpeed(armBottom, maxSpeedLeg, deltaSpeedLeg, delay);
}

engine::Routine LevelBigArm::ChangeSpeed(engine::Ref<engine::Transform> arm, int limit, int delta,
                                         float delay) {
  while (true) {
    engine::TweenAnimation* animation =
        arm ? arm->gameObject()->GetComponent<engine::TweenAnimation>() : nullptr;
    // The limit is tested before the step, so the duration can pass it: with a limit of 50 and a
    // step of 5, 48 still grows to 53.
    if (!animation || animation->duration >= static_cast<float>(limit)) co_return;
    co_await engine::WaitSeconds{delay};
    // Looked up again because the arm or its animation may have been removed during the wait.
    animation = arm ? arm->gameObject()->GetComponent<engine::TweenAnimation>() : nullptr;
    if (!animation) co_return;
    // The new tween takes the value it is built with; the step applies at the next rebuild.
    animation->RecreateTween();
    animation->duration += static_cast<float>(delta);
    animation->Play();
    delay = timeDelayChangeSpeed;
  }
}
