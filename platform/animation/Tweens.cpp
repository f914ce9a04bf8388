/*
 * Turns each call into a TweenState and hands it to the world's TweenSystem, which runs it from
 * then on. A call for a transform checks the pointer, then picks a getter and setter pair and one
 * of three builders: whole vector, single axis or rotation. FloatTo and ColorTo fill the state
 * from the caller's own functions instead. The state carries the end value, the component count
 * and the read and write closures that reach the property.
 */
#include "platform/animation/Tweens.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

using Values = TweenState::Values;
using GetVec = Vec3 (*)(const Transform&);
using SetVec = void (*)(Transform&, const Vec3&);
using GetQuat = Quat (*)(const Transform&);
using SetQuat = void (*)(Transform&, const Quat&);

// These pairs give each property the same plain function signatures, so the builders below can
// take them as function pointers and need no code per property.
Vec3 WorldPosition(const Transform& t) {
  return t.position();
}
void SetWorldPosition(Transform& t, const Vec3& v) {
  t.set_position(v);
}
Vec3 LocalPosition(const Transform& t) {
  return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vec3& v) {
  t.set_localPosition(v);
}
Vec3 LocalScale(const Transform& t) {
  return t.localScale();
}
void SetLocalScale(Transform& t, const Vec3& v) {
  t.set_localScale(v);
}
Quat WorldRotation(const Transform& t) {
  return t.rotation();
}
void SetWorldRotation(Transform& t, const Quat& q) {
  t.set_rotation(q);
}
Quat LocalRotation(const Transform& t) {
  return t.localRotation();
}
void SetLocalRotation(Transform& t, const Quat& q) {
  t.set_localRotation(q);
}

// Fills in what all builders share. A null target leaves targeted false, which FloatTo and ColorTo
// allow for values that belong to no object.
std::shared_ptr<TweenState> NewState(const Object* target, float duration) {
  auto s = std::make_shared<TweenState>();
  if (target) {
    s->target.Reset(const_cast<Object*>(target));
    s->targeted = true;
  }
  s->duration = duration;
  // The ease is copied here, so a later Init changes only tweens made after it.
  s->ease = TweenSystem::Get().settings().defaultEase;
  return s;
}

Tween Start(std::shared_ptr<TweenState> s) {
  return TweenSystem::Get().Add(std::move(s));
}

// On false the callers return an empty Tween without building a state, so the closures never hold
// a null transform.
bool Check(const Transform* t, const char* what) {
  if (t) return true;
  Log::Errorf("Tweens::{}: no transform to tween", what);
  return false;
}

// The transform pointer in these readers and writers is only used while the tween's target
// (that same transform) is alive: the system checks it before every step.

Tween VectorTween(Transform* t, const Vec3& end, float duration, GetVec get, SetVec set) {
  auto s = NewState(t, duration);
  s->components = 3;
  // With components at 3 the fourth slot is filler, and the writer ignores it.
  s->endValue = {end.x, end.y, end.z, 0.0f};
  s->read = [t, get](Values& v) {
    const Vec3 p = get(*t);
    v = {p.x, p.y, p.z, 0.0f};
  };
  s->write = [t, set](const Values& v) { set(*t, Vec3(v[0], v[1], v[2])); };
  return Start(std::move(s));
}

/// One axis of a vector property; the other axes are read anew before every write.
Tween AxisTween(Transform* t, int axis, float end, float duration, GetVec get, SetVec set) {
  auto s = NewState(t, duration);
  s->components = 1;
  // The one moving number sits in slot 0 whichever axis is meant; axis matters only to the
  // closures.
  s->endValue = {end, 0.0f, 0.0f, 0.0f};
  s->read = [t, get, axis](Values& v) { v = {get(*t)[axis], 0.0f, 0.0f, 0.0f}; };
  // Changing one axis of a fresh copy lets several axis tweens share a transform. If MoveX has
  // reached 5 and other code has set y to 2, the write puts back (5, 2, z) rather than a stale y.
  s->write = [t, get, set, axis](const Values& v) {
    Vec3 p = get(*t);
    p[axis] = v[0];
    set(*t, p);
  };
  return Start(std::move(s));
}

Tween RotationTween(Transform* t, const Quat& end, float duration, GetQuat get, SetQuat set) {
  auto s = NewState(t, duration);
  s->components = 4;
  // A colour has four components too, so this flag is what tells a quaternion from four
  // independent numbers.
  s->isRotation = true;
  s->endValue = {end.x, end.y, end.z, end.w};
  s->read = [t, get](Values& v) {
    const Quat q = get(*t);
    v = {q.x, q.y, q.z, q.w};
  };
  // The slots hold x, y, z, w, but this constructor takes w first, hence v[3] in front; changing
  // one order without the other scrambles the rotation.
  s->write = [t, set](const Values& v) { set(*t, Quat(v[3], v[0], v[1], v[2])); };
  return Start(std::move(s));
}

}  // namespace

void Tweens::Init(const TweenSettings& settings) {
  TweenSystem::Get().set_settings(settings);
}

Tween Tweens::Move(Transform* t, const Vec3& end, float duration) {
  if (!Check(t, "Move")) return {};
  return VectorTween(t, end, duration, WorldPosition, SetWorldPosition);
}

Tween Tweens::MoveX(Transform* t, float endX, float duration) {
  if (!Check(t, "MoveX")) return {};
  return AxisTween(t, 0, endX, duration, WorldPosition, SetWorldPosition);
}

Tween Tweens::MoveY(Transform* t, float endY, float duration) {
  if (!Check(t, "MoveY")) return {};
  return AxisTween(t, 1, endY, duration, WorldPosition, SetWorldPosition);
}

Tween Tweens::MoveZ(Transform* t, float endZ, float duration) {
  if (!Check(t, "MoveZ")) return {};
  return AxisTween(t, 2, endZ, duration, WorldPosition, SetWorldPosition);
}

Tween Tweens::LocalMove(Transform* t, const Vec3& end, float duration) {
  if (!Check(t, "LocalMove")) return {};
  return VectorTween(t, end, duration, LocalPosition, SetLocalPosition);
}

Tween Tweens::LocalMoveX(Transform* t, float endX, float duration) {
  if (!Check(t, "LocalMoveX")) return {};
  return AxisTween(t, 0, endX, duration, LocalPosition, SetLocalPosition);
}

Tween Tweens::LocalMoveY(Transform* t, float endY, float duration) {
  if (!Check(t, "LocalMoveY")) return {};
  return AxisTween(t, 1, endY, duration, LocalPosition, SetLocalPosition);
}

Tween Tweens::LocalMoveZ(Transform* t, float endZ, float duration) {
  if (!Check(t, "LocalMoveZ")) return {};
  return AxisTween(t, 2, endZ, duration, LocalPosition, SetLocalPosition);
}

Tween Tweens::Rotate(Transform* t, const Quat& end, float duration) {
  if (!Check(t, "Rotate")) return {};
  return RotationTween(t, end, duration, WorldRotation, SetWorldRotation);
}

Tween Tweens::LocalRotate(Transform* t, const Quat& end, float duration) {
  if (!Check(t, "LocalRotate")) return {};
  return RotationTween(t, end, duration, LocalRotation, SetLocalRotation);
}

// A single number fills all three axes, so an end of 2 goes to the scale (2, 2, 2).
Tween Tweens::Scale(Transform* t, float end, float duration) {
  if (!Check(t, "Scale")) return {};
  return VectorTween(t, Vec3(end), duration, LocalScale, SetLocalScale);
}

Tween Tweens::Scale(Transform* t, const Vec3& end, float duration) {
  if (!Check(t, "Scale")) return {};
  return VectorTween(t, end, duration, LocalScale, SetLocalScale);
}

Tween Tweens::FloatTo(const Object* target, std::function<float()> get,
                      std::function<void(float)> set, float end, float duration) {
  // Calling an empty std::function throws, so both are checked before a tween exists that would
  // call them on a later frame.
  if (!get || !set) {
    Log::Error("Tweens::FloatTo: a getter and a setter are needed");
    return {};
  }
  auto s = NewState(target, duration);
  s->components = 1;
  s->endValue = {end, 0.0f, 0.0f, 0.0f};
  // The functions are moved into the closures, so whatever they captured lives as long as the
  // state holds them.
  s->read = [get = std::move(get)](Values& v) { v = {get(), 0.0f, 0.0f, 0.0f}; };
  s->write = [set = std::move(set)](const Values& v) { set(v[0]); };
  return Start(std::move(s));
}

Tween Tweens::ColorTo(const Object* target, std::function<Color()> get,
                      std::function<void(const Color&)> set, const Color& end, float duration) {
  if (!get || !set) {
    Log::Error("Tweens::ColorTo: a getter and a setter are needed");
    return {};
  }
  auto s = NewState(target, duration);
  s->components = 4;
  s->endValue = {end.r, end.g, end.b, end.a};
  s->read = [get = std::move(get)](Values& v) {
    const Color c = get();
    v = {c.r, c.g, c.b, c.a};
  };
  s->write = [set = std::move(set)](const Values& v) { set(Color{v[0], v[1], v[2], v[3]}); };
  return Start(std::move(s));
}

int Tweens::Kill(const Object* target, bool complete) {
  return TweenSystem::Get().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
  return TweenSystem::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
  return TweenSystem::Get().IsTweening(target);
}

}  // namespace engine
