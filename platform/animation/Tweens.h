#pragma once

#include <functional>

#include "platform/animation/Tween.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Math.h"

namespace engine {

class Object;
class Transform;

/// The tweening facility: one call starts a tween of a transform's position, rotation or
/// scale, or of any float or colour reached through a getter and a setter. Every call returns
/// the Tween handle on which settings are chained; the default ease is ease-out quadratic and a
/// tween runs on game time unless SetRealTime. Durations are seconds. A tween ends silently
/// when its target is destroyed; a null transform logs an error and gives an inactive handle.
class Tweens {
 public:
  /// Makes the facility ready with the given defaults (the world's tween system exists
  /// after this). Calling it again resets the defaults.
  static void Init(const TweenSettings& settings = {});

  /// World position to end.
  static Tween Move(Transform* t, const Vec3& end, float duration);
  /// One axis of the world position; the other two are left as they are every frame.
  static Tween MoveX(Transform* t, float endX, float duration);
  static Tween MoveY(Transform* t, float endY, float duration);
  static Tween MoveZ(Transform* t, float endZ, float duration);
  /// Local position, or one axis of it.
  static Tween LocalMove(Transform* t, const Vec3& end, float duration);
  static Tween LocalMoveX(Transform* t, float endX, float duration);
  static Tween LocalMoveY(Transform* t, float endY, float duration);
  static Tween LocalMoveZ(Transform* t, float endZ, float duration);
  /// World or local rotation to end along the shortest turn (speed-based: degrees per second).
  static Tween Rotate(Transform* t, const Quat& end, float duration);
  static Tween LocalRotate(Transform* t, const Quat& end, float duration);
  /// Local scale to a uniform value or to a value per axis.
  static Tween Scale(Transform* t, float end, float duration);
  static Tween Scale(Transform* t, const Vec3& end, float duration);

  /// A float through getter and setter. target (may be null) ties the tween's life to an
  /// object and lets Kill find it; give it whenever the setter reaches into an object.
  static Tween FloatTo(const Object* target, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration);
  /// A colour through getter and setter, e.g. a material's main colour; target as above.
  static Tween ColorTo(const Object* target, std::function<Color()> get,
                       std::function<void(const Color&)> set, const Color& end, float duration);

  /// Ends every tween whose target is target (a transform's tweens have the transform as
  /// target); with complete they jump to their end and run their completion actions.
  /// Returns how many were ended.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
};

}  // namespace engine
