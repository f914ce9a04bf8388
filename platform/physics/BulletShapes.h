#pragma once

// Bullet shapes and conversions for the physics world (and the benchmark's bare Bullet world,
// which must build the very same shapes).

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

inline btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
  return btTransform(ToBt(q), ToBt(p));
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

/// A Bullet shape for the description, centred on the description's own origin for boxes,
/// spheres and capsules (their centre offset is the returned pose) and on the object's origin
/// for hulls.
std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape, btTransform& pose);

}  // namespace engine
