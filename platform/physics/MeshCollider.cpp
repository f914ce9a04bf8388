#include "platform/physics/MeshCollider.h"

#include <map>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(MeshCollider, "MeshCollider")

void MeshCollider::set_mesh(const std::string& name) {
  if (!PrimitiveShapes::Find(name)) {
    Log::Errorf("MeshCollider: no primitive named '{}' (known: {})", name,
                PrimitiveShapes::NameList());
  }
  mesh_ = name;
  ShapeChanged();
}

namespace {

/// The hull of a primitive at a scale, shared by every collider that asks for the same: a
/// floor of thousands of identical tiles holds one hull, and the physics world one shape.
std::shared_ptr<const ConvexHull> SharedHull(const std::string& mesh, const Vec3& scale) {
  using Key = std::tuple<std::string, float, float, float>;
  static std::map<Key, std::weak_ptr<const ConvexHull>> hulls;
  std::weak_ptr<const ConvexHull>& entry = hulls[Key{mesh, scale.x, scale.y, scale.z}];
  if (auto hull = entry.lock()) return hull;
  std::vector<Vec3> points;
  if (const std::vector<Vec3>* unit = PrimitiveShapes::Find(mesh)) {
    points.reserve(unit->size());
    for (const Vec3& p : *unit)
      points.push_back(p * scale);
  }
  auto hull = std::make_shared<const ConvexHull>(ConvexHull::Of(points));
  entry = hull;
  return hull;
}

}  // namespace

ColliderShape MeshCollider::Shape() const {
  const Vec3 scale = transform()->lossyScale();
  if (!cachedHull_ || cachedMesh_ != mesh_ || cachedScale_ != scale) {
    cachedHull_ = SharedHull(mesh_, scale);
    cachedMesh_ = mesh_;
    cachedScale_ = scale;
  }
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::ConvexHull;
  shape.hull = cachedHull_;
  return shape;
}

}  // namespace engine
