#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/render/PrimitiveMeshes.h"

namespace engine {

void Mesh::RecalculateBounds() {
  ++version_;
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
  for (const MeshVertex& v : vertices) {
    const Vec3 d = v.position - boundsCenter_;
    r2 = std::max(r2, glm::dot(d, d));
  }
  boundsRadius_ = std::sqrt(r2);
}

namespace {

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
      levels.back()->set_name(levels.size() == 1 ? std::string(e.name)
                                                 : std::string(e.name) + " LOD" +
                                                       std::to_string(levels.size() - 1));
    }
    for (size_t i = 0; i + 1 < levels.size(); ++i)
      levels[i]->set_coarser(levels[i + 1].get());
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
