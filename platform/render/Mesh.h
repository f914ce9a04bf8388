#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

/// One corner of a mesh: position and normal in the mesh's own space (metres), texture
/// coordinates with v = 0 at the top of the picture.
struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

/// Triangles the renderer can draw. The game's meshes are the procedural primitives, found by
/// name (Primitive); a Mesh can also be filled by code. Triangles list their corners so that
/// cross(b - a, c - a) points out of the surface.
class Mesh : public Object {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  /// Recomputes the bounds from the vertices; call after changing them (the renderer uploads
  /// the mesh again).
  void RecalculateBounds();
  /// Increases with every RecalculateBounds.
  uint64_t version() const { return version_; }
  /// Centre and half size of the box around the vertices, in mesh space.
  const Vec3& boundsCenter() const { return boundsCenter_; }
  const Vec3& boundsExtents() const { return boundsExtents_; }
  /// Radius of the sphere around boundsCenter that holds every vertex.
  float boundsRadius() const { return boundsRadius_; }

  /// A version of this mesh with fewer triangles for when it looks small on screen (the curved
  /// primitives have two), or null.
  const Mesh* coarser() const { return coarser_; }
  void set_coarser(const Mesh* mesh) { coarser_ = mesh; }

  /// This mesh without its flat bottom (the triangles in the plane of its lowest point that
  /// face straight down), or null if it has none. Drawn instead of the whole mesh wherever that
  /// bottom is turned away from the viewer (most things seen from above, and from the sun):
  /// back-face culling would drop those triangles anyway, after their vertices were shaded.
  const Mesh* withoutBottom() const { return withoutBottom_; }
  void set_withoutBottom(const Mesh* mesh) { withoutBottom_ = mesh; }

  /// The triangles close round a solid, so faces turned away from a viewer are always hidden
  /// behind nearer ones of the same mesh and need not be drawn, not even into a shadow map.
  /// False for open surfaces (planes, quads) and, unless set, for meshes filled by code.
  bool closed() const { return closed_; }
  void set_closed(bool closed) { closed_ = closed; }

  /// The shared primitive of this name ("Cube", "Sphere", "Capsule", "Cylinder", "Cone",
  /// "Torus", "HexPrism", "Plane", "Quad"), or null. Primitives are built on first use and live
  /// as long as the process; do not change them.
  static Mesh* Primitive(std::string_view name);
  static const std::vector<std::string>& PrimitiveNames();

 private:
  Vec3 boundsCenter_{0.0f};
  Vec3 boundsExtents_{0.0f};
  float boundsRadius_ = 0.0f;
  uint64_t version_ = 1;
  const Mesh* coarser_ = nullptr;
  const Mesh* withoutBottom_ = nullptr;
  bool closed_ = false;
};

}  // namespace engine
