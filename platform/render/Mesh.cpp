/*
 * Measures the bounds of a mesh and builds the shared primitives on demand. A table pairs each
 * primitive's name with a function returning its levels of detail. The first request for a name
 * builds them, links each level to the next coarser one and adds a copy without its flat bottom
 * where there is one. A static map then owns them all, so later requests get the same pointer and
 * the raw links between meshes stay valid.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/render/PrimitiveMeshes.h"

namespace engine {

void Mesh::RecalculateBounds() {
  ++version_;
  // The version has already gone up, so emptying a mesh also counts as a change.
  if (vertices.empty()) {
    boundsCenter_ = boundsExtents_ = Vec3(0.0f);
    boundsRadius_ = 0.0f;
    return;
  }
  Vec3 lo = vertices[0].position, hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  boundsCenter_ = 0.5f * (lo + hi);
  boundsExtents_ = 0.5f * (hi - lo);
  float r2 = 0.0f;
  // The radius needs a second pass because it is measured from the box centre, known only now. For
  // corners at 0.5 on each axis it is sqrt(0.75), about 0.87.
  for (const MeshVertex& v : vertices) {
    const Vec3 d = v.position - boundsCenter_;
    r2 = std::max(r2, glm::dot(d, d));
  }
  boundsRadius_ = std::sqrt(r2);
}

namespace {

/// mesh without the triangles that lie in the plane of its lowest point and face straight
/// down, if it has any (the vertices stay: only the triangles are drawn).
std::unique_ptr<Mesh> WithoutBottom(const Mesh& mesh) {
  const float bottom = mesh.boundsCenter().y - mesh.boundsExtents().y;
  auto onBottom = [&mesh, bottom](uint32_t i) {
    const MeshVertex& v = mesh.vertices[i];
    return std::abs(v.position.y - bottom) < 1e-6f && v.normal.y < -0.9999f;
  };
  auto out = std::make_unique<Mesh>(mesh);
  out->indices.clear();
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // All three corners must qualify: side triangles also touch the lowest plane, but their
    // normals do not point down. A cube goes from 36 indices to 30.
    if (onBottom(a) && onBottom(b) && onBottom(c)) continue;
    out->indices.insert(out->indices.end(), {a, b, c});
  }
  // Nothing was dropped, so no second mesh is needed.
  if (out->indices.size() == mesh.indices.size()) return nullptr;
  out->RecalculateBounds();
  return out;
}

struct PrimitiveEntry {
  const char* name;
  /// The full mesh and its coarser versions, finest first.
  std::vector<Mesh> (*build)();
  bool closed = true;
};

const PrimitiveEntry kPrimitives[] = {
    {"Cube", [] { return std::vector<Mesh>{BuildCube()}; }},
    {"Sphere",
     [] {
       return std::vector<Mesh>{BuildSphere(), BuildSphere(12, 8), BuildSphere(8, 6)};
     }},
    {"Capsule",
     [] {
       return std::vector<Mesh>{BuildCapsule(), BuildCapsule(12, 4), BuildCapsule(8, 2)};
     }},
    {"Cylinder",
     [] {
       return std::vector<Mesh>{BuildCylinder(), BuildCylinder(16), BuildCylinder(8)};
     }},
    {"Cone",
     [] {
       return std::vector<Mesh>{BuildCone(), BuildCone(16), BuildCone(8)};
     }},
    {"Torus",
     [] {
       return std::vector<Mesh>{BuildTorus(), BuildTorus(16, 8), BuildTorus(10, 6)};
     }},
    {"HexPrism", [] { return std::vector<Mesh>{BuildHexPrism()}; }},
    {"Plane", [] { return std::vector<Mesh>{BuildPlane()}; }, false},
    {"Quad", [] { return std::vector<Mesh>{BuildQuad()}; }, false},
};

}  // namespace

Mesh* Mesh::Primitive(std::string_view name) {
  // Each primitive with its coarser versions; they live as long as the process.
  static std::map<std::string, std::vector<std::unique_ptr<Mesh>>, std::less<>> built;
  auto it = built.find(name);
  if (it != built.end()) return it->second.front().get();
  for (const PrimitiveEntry& e : kPrimitives) {
    if (name != e.name) continue;
    std::vector<std::unique_ptr<Mesh>> levels;
    for (Mesh& m : e.build()) {
      levels.push_back(std::make_unique<Mesh>(m));
      levels.back()->set_closed(e.closed);
      // The size already includes this level: the second one is named "Sphere LOD1".
      levels.back()->set_name(levels.size() == 1 ? std::string(e.name)
                                                 : std::string(e.name) + " LOD" +
                                                       std::to_string(levels.size() - 1));
    }
    for (size_t i = 0; i + 1 < levels.size(); ++i)
      levels[i]->set_coarser(levels[i + 1].get());
    // The count is taken first because the loop appends to levels, and the bottomless copies must
    // not be processed themselves. Growing the vector moves only the owning pointers, not the
    // meshes they point to.
    const size_t count = levels.size();
    for (size_t i = 0; i < count; ++i) {
      std::unique_ptr<Mesh> open = WithoutBottom(*levels[i]);
      if (!open) continue;
      open->set_name(levels[i]->name() + " without bottom");
      // The copy inherited the link to the next full mesh, which still has its bottom.
      open->set_coarser(nullptr);
      levels[i]->set_withoutBottom(open.get());
      levels.push_back(std::move(open));
    }
    // Taken before levels is moved into the map.
    Mesh* finest = levels.front().get();
    built.emplace(e.name, std::move(levels));
    return finest;
  }
  return nullptr;
}

const std::vector<std::string>& Mesh::PrimitiveNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const PrimitiveEntry& e : kPrimitives)
      out.push_back(e.name);
    return out;
  }();
  return names;
}

}  // namespace engine
