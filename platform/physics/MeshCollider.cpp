#include "platform/physics/MeshCollider.h"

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

ColliderShape MeshCollider::Shape() const {
  const Vec3 scale = transform()->lossyScale();
  if (!cachedHull_ || cachedMesh_ != mesh_ || cachedScale_ != scale) {
    std::vector<Vec3> points;
    if (const std::vector<Vec3>* unit = PrimitiveShapes::Find(mesh_)) {
      points.reserve(unit->size());
      for (const Vec3& p : *unit)
        points.push_back(p * scale);
    }
    cachedHull_ = std::make_shared<ConvexHull>(ConvexHull::Of(points));
    cachedMesh_ = mesh_;
    cachedScale_ = scale;
  }
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::ConvexHull;
  shape.hull = cachedHull_;
  return shape;
}

}  // namespace engine
