#pragma once

// Usage: one call moves or turns an object, linearly, and runs an action when it gets there.
//
//   Tavi::Helper::Move(ball, mark, 10.0f, true, [ball] { Tavi::PoolUtils::Despawn(ball); });
//   Tavi::Helper::LocalRotate(head, target, 10.0f, true);   // 10 degrees per second

#include <functional>

#include "platform/core/Math.h"

namespace engine {
class Transform;
}

namespace Tavi {

/// One-call motions on the tweening facility. The number is the motion's duration in seconds,
/// or, with speedBased, its speed (units per second for the moves, degrees per second for the
/// turn), so the duration follows from the distance. Every motion is linear, starts from where
/// the object stands, and runs action (when given) once on arrival. Nothing is stopped or
/// replaced: a second motion on the same object runs alongside the first.
class Helper {
 public:
  /// World x (y, z) of t to end; the other two axes are left as they are.
  static void MoveX(engine::Transform* t, float endX, float speed, bool speedBased,
                    std::function<void()> action = {});
  static void MoveY(engine::Transform* t, float endY, float speed, bool speedBased,
                    std::function<void()> action = {});
  static void MoveZ(engine::Transform* t, float endZ, float speed, bool speedBased,
                    std::function<void()> action = {});
  /// World position of t to end.
  static void Move(engine::Transform* t, const engine::Vec3& end, float speed, bool speedBased,
                   std::function<void()> action = {});
  /// Local rotation of t to rotation along the shortest turn.
  static void LocalRotate(engine::Transform* t, const engine::Quat& rotation, float speed,
                          bool speedBased, std::function<void()> action = {});
};

}  // namespace Tavi
