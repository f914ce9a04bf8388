/*
 * Builds the point clouds of the named primitives from rings of points around the Y axis and from
 * literal corners. The generators run once, when Table() is first called, and fill one static map
 * that both Find and NameList read. A new primitive therefore needs only a generator and an entry
 * in that map.
 */
#include "platform/physics/PrimitiveShapes.h"

#include <cmath>
#include <map>

namespace engine {

namespace {

constexpr int kSegments = 16;
constexpr float kPi = 3.14159265358979f;

// With phase 0 the first point lies on +X, which is what puts the corners of the hexagonal prism
// on the X axis. The last point stops one step short of the full turn, so no point is doubled.
void AddRing(std::vector<Vec3>& out, float radius, float y, int segments, float phase = 0.0f) {
  for (int i = 0; i < segments; ++i) {
    const float a = phase + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({radius * std::cos(a), y, radius * std::sin(a)});
  }
}

std::vector<Vec3> Cube() {
  std::vector<Vec3> p;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 (binary 101) gives (0.5, -0.5,
    // 0.5).
    p.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  }
  return p;
}

/// A sphere of radius r around (0, yCentre, 0); with halfOnly set, only the half towards sign.
void AddSphere(std::vector<Vec3>& p, float r, float yCentre, int rings, int hemisphere = 0) {
  for (int k = 0; k <= rings; ++k) {
    // Latitude from -90 to +90 degrees; 8 rings make 22.5 degree steps, with k = 4 at exactly 0.
    // Both hemisphere tests below keep that equator.
    const float phi = kPi * static_cast<float>(k) / static_cast<float>(rings) - kPi * 0.5f;
    const float y = r * std::sin(phi);
    if (hemisphere > 0 && y < 0.0f) continue;
    if (hemisphere < 0 && y > 0.0f) continue;
    const float ring = r * std::cos(phi);
    // At a pole the ring shrinks to rounding error, so one point replaces 16 coincident ones.
    if (ring < 1e-6f) {
      p.push_back({0.0f, yCentre + y, 0.0f});
    } else {
      AddRing(p, ring, yCentre + y, kSegments);
    }
  }
}

std::vector<Vec3> Sphere() {
  std::vector<Vec3> p;
  AddSphere(p, 0.5f, 0.0f, 8);
  return p;
}

std::vector<Vec3> Capsule() {
  std::vector<Vec3> p;
  // The halves sit at y 0.5 and -0.5, so their poles reach 1 and -1; the hull closes the straight
  // side between the two equators.
  AddSphere(p, 0.5f, 0.5f, 8, +1);
  AddSphere(p, 0.5f, -0.5f, 8, -1);
  return p;
}

std::vector<Vec3> Cylinder() {
  std::vector<Vec3> p;
  AddRing(p, 0.5f, -1.0f, kSegments);
  AddRing(p, 0.5f, 1.0f, kSegments);
  return p;
}

std::vector<Vec3> Cone() {
  std::vector<Vec3> p;
  AddRing(p, 0.5f, -0.5f, kSegments);
  p.push_back({0.0f, 0.5f, 0.0f});
  return p;
}

std::vector<Vec3> HexagonalPrism() {
  std::vector<Vec3> p;
  AddRing(p, 0.5f, -0.5f, 6);
  AddRing(p, 0.5f, 0.5f, 6);
  return p;
}

std::vector<Vec3> Torus() {
  std::vector<Vec3> p;
  for (int k = 0; k < 8; ++k) {
    const float a = 2.0f * kPi * static_cast<float>(k) / 8.0f;
    // k = 0 gives a ring of radius 0.5 at y 0, k = 2 one of 0.35 at y 0.15, and k = 4 the inner
    // ring of 0.2.
    AddRing(p, 0.35f + 0.15f * std::cos(a), 0.15f * std::sin(a), kSegments);
  }
  return p;
}

std::vector<Vec3> Plane() {
  return {{-5, 0, -5},     {5, 0, -5},     {-5, 0, 5},     {5, 0, 5},
          {-5, -0.1f, -5}, {5, -0.1f, -5}, {-5, -0.1f, 5}, {5, -0.1f, 5}};
}

std::vector<Vec3> Quad() {
  return {{-0.5f, -0.5f, 0},    {0.5f, -0.5f, 0},    {-0.5f, 0.5f, 0},    {0.5f, 0.5f, 0},
          {-0.5f, -0.5f, 0.1f}, {0.5f, -0.5f, 0.1f}, {-0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 0.1f}};
}

// std::less<> lets Find look up a string_view without building a std::string.
const std::map<std::string, std::vector<Vec3>, std::less<>>& Table() {
  static const std::map<std::string, std::vector<Vec3>, std::less<>> table = {
      {"cube", Cube()},         {"sphere", Sphere()}, {"capsule", Capsule()},
      {"cylinder", Cylinder()}, {"cone", Cone()},     {"hexagonalPrism", HexagonalPrism()},
      {"torus", Torus()},       {"plane", Plane()},   {"quad", Quad()},
  };
  return table;
}

}  // namespace

// The match is exact, case included. The pointer leads into the static table, so the caller must
// not free it.
const std::vector<Vec3>* PrimitiveShapes::Find(std::string_view name) {
  const auto& table = Table();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

std::string PrimitiveShapes::NameList() {
  std::string out;
  // The map is sorted, so the list is alphabetical: "capsule, cone, cube" and so on.
  for (const auto& [name, points] : Table()) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace engine
