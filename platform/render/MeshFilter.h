#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws. In data: "mesh": {"primitive":
/// "Cube"} names one of the procedural primitives.
class MeshFilter : public Component {
  HR_COMPONENT(MeshFilter)
  Mesh* sharedMesh() const { return mesh_.get(); }
  void set_sharedMesh(Mesh* mesh) { mesh_ = mesh; }
  /// The same mesh: primitives are shared and never copied per object.
  Mesh* mesh() const { return mesh_.get(); }
  void set_mesh(Mesh* mesh) { mesh_ = mesh; }

  template <class V>
  void Reflect(V& v) {
    v("mesh", mesh_);
  }

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
