/*
 * Each motion builds its tween with engine::Tweens and passes it to Finish, which applies the
 * shared settings. The speed argument fills the tween's duration slot, and speedBased then decides
 * how that number is read. No handle is returned, so a caller cannot stop a motion through this
 * class.
 */
#include "foundation/Helper.h"

#include <utility>

#include "platform/animation/Tweens.h"

namespace Tavi {

namespace {

/// The settings every motion shares: linear, duration or speed, the action on arrival.
void Finish(engine::Tween tween, bool speedBased, std::function<void()> action) {
  tween.SetEase(engine::Ease::Linear).SetSpeedBased(speedBased);
  // An empty std::function throws when called, so it is not attached.
  if (action) tween.OnComplete(std::move(action));
}

}  // namespace

void Helper::MoveX(engine::Transform* t, float endX, float speed, bool speedBased,
                   std::function<void()> action) {
  Finish(engine::Tweens::MoveX(t, endX, speed), speedBased, std::move(action));
}

void Helper::MoveY(engine::Transform* t, float endY, float speed, bool speedBased,
                   std::function<void()> action) {
  Finish(engine::Tweens::MoveY(t, endY, speed), speedBased, std::move(action));
}

void Helper::MoveZ(engine::Transform* t, float endZ, float speed, bool speedBased,
                   std::function<void()> action) {
  Finish(engine::Tweens::MoveZ(t, endZ, speed), speedBased, std::move(action));
}

void Helper::Move(engine::Transform* t, const engine::Vec3& end, float speed, bool speedBased,
                  std::function<void()> action) {
  Finish(engine::Tweens::Move(t, end, speed), speedBased, std::move(action));
}

// With speedBased, a 90-degree turn at speed 10 takes 9 seconds; without it, any turn takes 10.
void Helper::LocalRotate(engine::Transform* t, const engine::Quat& rotation, float speed,
                         bool speedBased, std::function<void()> action) {
  Finish(engine::Tweens::LocalRotate(t, rotation, speed), speedBased, std::move(action));
}

}  // namespace Tavi
