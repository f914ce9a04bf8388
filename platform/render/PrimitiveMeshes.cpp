#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Appends vertices and triangles; triangles are turned so that they face along their normals.
class MeshBuilder {
 public:
  uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    const Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole or tip
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  /// a, b, c, d go round the quad.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  /// A grid of (columns + 1) x (rows + 1) vertices from a surface function, joined by quads.
  template <class Surface>
  void Grid(int columns, int rows, Surface surface) {
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rows; ++r) {
      for (int c = 0; c <= columns; ++c) {
        Vec3 p, n;
        const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
        surface(u, v, p, n);
        Add(p, n, {u, v});
      }
    }
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
        Quad(i, i + 1, i + stride + 1, i + stride);
      }
    }
  }
  /// A flat disc (cap) at height y facing up or down.
  void Disc(float y, float radius, int segments, bool up, float angleOffset = 0.0f) {
    const Vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const uint32_t centre = Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int s = 0; s < segments; ++s) {
      const float a = angleOffset + 2.0f * kPi * s / segments;
      const float x = std::cos(a), z = std::sin(a);
      Add({x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f - 0.5f * z});
    }
    for (int s = 0; s < segments; ++s) {
      Triangle(centre, first + s, first + (s + 1) % segments);
    }
  }
  /// A flat regular polygon at height y facing up or down, its corners fanned from the first:
  /// segments - 2 triangles and no centre vertex (the same surface as Disc, with fewer
  /// triangles; for caps of few corners).
  void Polygon(float y, float radius, int segments, bool up) {
    const Vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int s = 0; s < segments; ++s) {
      const float a = 2.0f * kPi * s / segments;
      const float x = std::cos(a), z = std::sin(a);
      Add({x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f - 0.5f * z});
    }
    for (int s = 1; s + 1 < segments; ++s) {
      Triangle(first, first + s, first + s + 1);
    }
  }
  Mesh Finish() {
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

}  // namespace

Mesh BuildCube() {
  MeshBuilder b;
  // Each face: its normal, and the directions of u (right) and v (down) across it.
  struct Face {
    Vec3 n, right, down;
  };
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Face& f : faces) {
    const Vec3 c = f.n * 0.5f;
    const Vec3 r = f.right * 0.5f, d = f.down * 0.5f;
    const uint32_t a = b.Add(c - r - d, f.n, {0, 0});
    const uint32_t e = b.Add(c + r - d, f.n, {1, 0});
    const uint32_t g = b.Add(c + r + d, f.n, {1, 1});
    const uint32_t h = b.Add(c - r + d, f.n, {0, 1});
    b.Quad(a, e, g, h);
  }
  return b.Finish();
}

Mesh BuildSphere(int segments, int rings) {
  MeshBuilder b;
  b.Grid(segments, rings, [](float u, float v, Vec3& p, Vec3& n) {
    const float theta = u * 2.0f * kPi, phi = v * kPi;
    n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    p = n * 0.5f;
  });
  return b.Finish();
}

Mesh BuildCapsule(int segments, int capRings) {
  MeshBuilder b;
  // Rows run from the top pole down: capRings rows of the top half sphere, one straight row for
  // the side, capRings rows of the bottom half sphere.
  const int rows = 2 * capRings + 1;
  b.Grid(segments, rows, [capRings, rows](float u, float v, Vec3& p, Vec3& n) {
    const int row = static_cast<int>(std::lround(v * rows));
    const float theta = u * 2.0f * kPi;
    float phi, centreY;
    if (row <= capRings) {
      phi = 0.5f * kPi * row / capRings;
      centreY = 0.5f;
    } else {
      phi = 0.5f * kPi + 0.5f * kPi * (row - capRings - 1) / capRings;
      centreY = -0.5f;
    }
    n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    p = n * 0.5f + Vec3{0.0f, centreY, 0.0f};
  });
  return b.Finish();
}

Mesh BuildCylinder(int segments) {
  MeshBuilder b;
  b.Grid(segments, 1, [](float u, float v, Vec3& p, Vec3& n) {
    const float theta = u * 2.0f * kPi;
    n = {std::cos(theta), 0.0f, std::sin(theta)};
    p = n * 0.5f + Vec3{0.0f, 1.0f - 2.0f * v, 0.0f};
  });
  b.Disc(1.0f, 0.5f, segments, true);
  b.Disc(-1.0f, 0.5f, segments, false);
  return b.Finish();
}

Mesh BuildCone(int segments) {
  MeshBuilder b;
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  const float slope = std::atan2(0.5f, 1.0f);
  b.Grid(segments, 1, [slope](float u, float v, Vec3& p, Vec3& n) {
    const float theta = u * 2.0f * kPi;
    const Vec3 radial{std::cos(theta), 0.0f, std::sin(theta)};
    n = radial * std::cos(slope) + Vec3{0.0f, std::sin(slope), 0.0f};
    p = radial * (0.5f * v) + Vec3{0.0f, 0.5f - v, 0.0f};
  });
  b.Disc(-0.5f, 0.5f, segments, false);
  return b.Finish();
}

Mesh BuildTorus(int segments, int tubeSegments) {
  MeshBuilder b;
  const float ring = 0.35f, tube = 0.15f;
  b.Grid(segments, tubeSegments, [ring, tube](float u, float v, Vec3& p, Vec3& n) {
    const float theta = u * 2.0f * kPi, phi = v * 2.0f * kPi;
    const Vec3 radial{std::cos(theta), 0.0f, std::sin(theta)};
    n = radial * std::cos(phi) + Vec3{0.0f, std::sin(phi), 0.0f};
    p = radial * ring + n * tube;
  });
  return b.Finish();
}

Mesh BuildHexPrism() {
  MeshBuilder b;
  const float r = 0.5f;
  for (int s = 0; s < 6; ++s) {
    const float a0 = kPi / 3.0f * s, a1 = kPi / 3.0f * (s + 1);
    const Vec3 p0{r * std::cos(a0), 0.0f, r * std::sin(a0)};
    const Vec3 p1{r * std::cos(a1), 0.0f, r * std::sin(a1)};
    const float mid = 0.5f * (a0 + a1);
    const Vec3 n{std::cos(mid), 0.0f, std::sin(mid)};
    const Vec3 up{0.0f, 0.5f, 0.0f};
    b.Quad(b.Add(p0 + up, n, {0, 0}), b.Add(p1 + up, n, {1, 0}), b.Add(p1 - up, n, {1, 1}),
           b.Add(p0 - up, n, {0, 1}));
  }
  b.Polygon(0.5f, r, 6, true);
  b.Polygon(-0.5f, r, 6, false);
  return b.Finish();
}

Mesh BuildPlane() {
  MeshBuilder b;
  b.Grid(10, 10, [](float u, float v, Vec3& p, Vec3& n) {
    p = {-5.0f + 10.0f * u, 0.0f, 5.0f - 10.0f * v};
    n = {0.0f, 1.0f, 0.0f};
  });
  return b.Finish();
}

Mesh BuildQuad() {
  MeshBuilder b;
  const Vec3 n{0.0f, 0.0f, -1.0f};
  b.Quad(b.Add({-0.5f, 0.5f, 0.0f}, n, {0, 0}), b.Add({0.5f, 0.5f, 0.0f}, n, {1, 0}),
         b.Add({0.5f, -0.5f, 0.0f}, n, {1, 1}), b.Add({-0.5f, -0.5f, 0.0f}, n, {0, 1}));
  return b.Finish();
}

}  // namespace engine
