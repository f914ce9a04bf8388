#pragma once

#include <memory>
#include <string>

#include "platform/data/JsonFieldReader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PrimitiveShapes.h"

namespace engine {

/// The convex hull of one of the engine's named primitives ("cube", "hexagonalPrism"...; see
/// PrimitiveShapes), scaled by the object's scale.
class MeshCollider : public Collider {
  HR_COMPONENT(MeshCollider)
  const std::string& mesh() const { return mesh_; }
  /// An unknown name logs an error and leaves the collider without volume.
  void set_mesh(const std::string& name);
  ColliderShape Shape() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("mesh", mesh_);
    CheckField(v, "mesh", PrimitiveShapes::Find(mesh_) != nullptr,
               "expected a primitive name (" + PrimitiveShapes::NameList() + ")");
  }

 private:
  std::string mesh_ = "cube";
  // The hull for the last scale asked for: hulls are computed once per size, not per query.
  mutable std::shared_ptr<const ConvexHull> cachedHull_;
  mutable std::string cachedMesh_;
  mutable Vec3 cachedScale_{0.0f};
};

}  // namespace engine
