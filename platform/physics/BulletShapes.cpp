#include "platform/physics/BulletShapes.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

namespace engine {

namespace {

constexpr float kHullMargin = 0.02f;

std::unique_ptr<btCollisionShape> Hull(const ConvexHull& hull) {
  auto shape = std::make_unique<btConvexHullShape>();
  shape->setMargin(kHullMargin);
  if (hull.vertices.size() < 4) {
    for (const Vec3& v : hull.vertices)
      shape->addPoint(ToBt(v), false);
    shape->recalcLocalAabb();
    return shape;
  }
  // Bullet rounds a hull outwards by its margin: shrink the points by the same amount so that
  // things rest on the true surface (a hex tile's top, not a margin above it).
  btConvexHullComputer shrunk;
  const btScalar moved = shrunk.compute(&hull.vertices[0].x, static_cast<int>(sizeof(Vec3)),
                                        static_cast<int>(hull.vertices.size()), kHullMargin, 0.25f);
  if (moved > 0 && shrunk.vertices.size() >= 4) {
    for (int i = 0; i < shrunk.vertices.size(); ++i)
      shape->addPoint(shrunk.vertices[i], false);
    shape->setMargin(moved);
  } else {
    for (const Vec3& v : hull.vertices)
      shape->addPoint(ToBt(v), false);
  }
  shape->recalcLocalAabb();
  shape->initializePolyhedralFeatures();
  return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape, btTransform& pose) {
  pose.setIdentity();
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      pose.setOrigin(ToBt(shape.center));
      return std::make_unique<btBoxShape>(ToBt(glm::max(shape.halfExtents, Vec3(1e-4f))));
    case ColliderShape::Kind::Sphere:
      pose.setOrigin(ToBt(shape.center));
      return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
    case ColliderShape::Kind::Capsule: {
      pose.setOrigin(ToBt(shape.center));
      const float r = std::max(shape.radius, 1e-4f);
      const float cylinder = std::max(0.0f, shape.height - 2.0f * r);
      if (cylinder <= 0.0f) return std::make_unique<btSphereShape>(r);
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::ConvexHull:
      if (!shape.hull) return std::make_unique<btConvexHullShape>();
      return Hull(*shape.hull);
  }
  return std::make_unique<btSphereShape>(0.01f);
}

}  // namespace engine
