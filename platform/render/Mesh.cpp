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
  Mesh (*build)();
};

const PrimitiveEntry kPrimitives[] = {
    {"Cube", [] { return BuildCube(); }},         {"Sphere", [] { return BuildSphere(); }},
    {"Capsule", [] { return BuildCapsule(); }},   {"Cylinder", [] { return BuildCylinder(); }},
    {"Cone", [] { return BuildCone(); }},         {"Torus", [] { return BuildTorus(); }},
    {"HexPrism", [] { return BuildHexPrism(); }}, {"Plane", [] { return BuildPlane(); }},
    {"Quad", [] { return BuildQuad(); }},
};

}  // namespace

Mesh* Mesh::Primitive(std::string_view name) {
  static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> built;
  auto it = built.find(name);
  if (it != built.end()) return it->second.get();
  for (const PrimitiveEntry& e : kPrimitives) {
    if (name != e.name) continue;
    auto mesh = std::make_unique<Mesh>(e.build());
    mesh->set_name(e.name);
    Mesh* raw = mesh.get();
    built.emplace(e.name, std::move(mesh));
    return raw;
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
