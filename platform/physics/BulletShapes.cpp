#include "platform/physics/BulletShapes.h"

#include <algorithm>

namespace engine {

namespace {

// Hulls and boxes meet each other by their faces (Bullet's polyhedral clipping: exact, all
// corners at once, no margin). Round shapes meet hulls through the margin, so it is kept thin:
// a capsule stands this much above a hex tile.
constexpr float kHullMargin = 0.005f;

std::unique_ptr<btCollisionShape> Hull(const ConvexHull& hull) {
  auto shape = std::make_unique<btConvexHullShape>();
  for (const Vec3& v : hull.vertices)
    shape->addPoint(ToBt(v), false);
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  if (hull.vertices.size() >= 4) shape->initializePolyhedralFeatures();
  return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> CreateBulletShape(const ColliderShape& shape, btTransform& pose) {
  pose.setIdentity();
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      pose.setOrigin(ToBt(shape.center));
      auto box = std::make_unique<btBoxShape>(ToBt(glm::max(shape.halfExtents, Vec3(1e-4f))));
      // Face-to-face contacts with hulls (a crate landing flat on a hex tile) get all their
      // corners at once; one point a step would tip the crate over.
      box->initializePolyhedralFeatures();
      return box;
    }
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
