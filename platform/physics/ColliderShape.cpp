/*
 * Derives geometry from a shape description: outline points, world bounds, triangles and a rough
 * volume. Boxes, spheres and capsules become points first, and ConvexHull::Of turns those into
 * triangles, while a hull shape brings its own. Results are in the object's frame until a position
 * and rotation are applied; no scale is applied here, so dimensions must already include it.
 */
#include "platform/physics/ColliderShape.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec3 AxisVector(int axis) {
  Vec3 v{0.0f};
  v[std::clamp(axis, 0, 2)] = 1.0f;
  return v;
}

/// Two unit vectors perpendicular to the axis and to each other.
void Perpendiculars(int axis, Vec3& u, Vec3& w) {
  const int a = std::clamp(axis, 0, 2);
  u = AxisVector((a + 1) % 3);
  w = AxisVector((a + 2) % 3);
}

// Lays rings of points from the pole at -axis to the pole at +axis. A hemisphere of +1 or -1 keeps
// only that half and 0 keeps both. The equator (k = 4) passes either test, so a half has 4 rings
// of 16 points plus a pole, 65 in all.
void AddSpherePoints(std::vector<Vec3>& out, const Vec3& centre, float r, int axis,
                     int hemisphere) {
  Vec3 u, w;
  Perpendiculars(axis, u, w);
  const Vec3 a = AxisVector(axis);
  constexpr int kRings = 8, kSegments = 16;
  for (int k = 0; k <= kRings; ++k) {
    const float phi = kPi * static_cast<float>(k) / kRings - kPi * 0.5f;
    const float along = r * std::sin(phi);
    if (hemisphere > 0 && along < -1e-6f) continue;
    if (hemisphere < 0 && along > 1e-6f) continue;
    const float ring = r * std::cos(phi);
    // At a pole the ring shrinks to nothing, so one point stands for 16 coinciding ones.
    if (ring < 1e-6f) {
      out.push_back(centre + a * along);
      continue;
    }
    for (int i = 0; i < kSegments; ++i) {
      const float t = 2.0f * kPi * static_cast<float>(i) / kSegments;
      out.push_back(centre + a * along + (u * std::cos(t) + w * std::sin(t)) * ring);
    }
  }
}

}  // namespace

ConvexHull ConvexHull::Of(const std::vector<Vec3>& points) {
  ConvexHull hull;
  if (points.size() < 3) return hull;
  btConvexHullComputer computer;
  computer.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()),
                   0.0f, 0.0f);
  // Copied in the computer's order, because the face edges below refer to vertices by index.
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    hull.vertices.push_back({v.x(), v.y(), v.z()});
  }
  // The mean of the vertices lies within the hull, which gives the winding test below an inner
  // point to face away from.
  Vec3 centroid{0.0f};
  for (const Vec3& v : hull.vertices)
    centroid += v;
  if (!hull.vertices.empty()) centroid /= static_cast<float>(hull.vertices.size());
  for (int f = 0; f < computer.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
    const int v0 = first->getSourceVertex();
    const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
    // Splits the face into a fan around v0: a quad 0, 1, 2, 3 gives (0, 1, 2) and (0, 2, 3),
    // ending at the edge that returns to v0.
    while (e->getTargetVertex() != v0) {
      int a = v0, b = e->getSourceVertex(), c = e->getTargetVertex();
      // Make the winding face outwards whatever the library's convention.
      const Vec3 n =
          glm::cross(hull.vertices[b] - hull.vertices[a], hull.vertices[c] - hull.vertices[a]);
      if (glm::dot(n, hull.vertices[a] - centroid) < 0.0f) std::swap(b, c);
      hull.triangles.insert(hull.triangles.end(), {a, b, c});
      e = e->getNextEdgeOfFace();
    }
  }
  return hull;
}

std::vector<Vec3> ColliderShape::OutlinePoints() const {
  std::vector<Vec3> p;
  switch (kind) {
    case Kind::Box:
      for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: i = 5 is +x, -y, +z.
        p.push_back(center + Vec3(i & 1 ? halfExtents.x : -halfExtents.x,
                                  i & 2 ? halfExtents.y : -halfExtents.y,
                                  i & 4 ? halfExtents.z : -halfExtents.z));
      }
      break;
    case Kind::Sphere:
      AddSpherePoints(p, center, radius, 1, 0);
      break;
    case Kind::Capsule: {
      // Distance from the centre to each cap's centre: height 2 and radius 0.5 give 0.5. A height
      // below twice the radius gives 0, a sphere.
      const float half = std::max(0.0f, height * 0.5f - radius);
      const Vec3 a = AxisVector(axis);
      AddSpherePoints(p, center + a * half, radius, axis, +1);
      AddSpherePoints(p, center - a * half, radius, axis, -1);
      break;
    }
    case Kind::ConvexHull:
      if (hull) p = hull->vertices;
      break;
  }
  return p;
}

Bounds ColliderShape::WorldBounds(const Vec3& position, const Quat& rotation) const {
  auto world = [&](const Vec3& local) { return position + rotation * local; };
  switch (kind) {
    case Kind::Sphere:
      return Bounds(world(center), Vec3(radius * 2.0f));
    case Kind::Capsule: {
      const float half = std::max(0.0f, height * 0.5f - radius);
      // Once rotated, this may have components of either sign, hence the min and max over both
      // ends below.
      const Vec3 a = rotation * AxisVector(axis) * half;
      const Vec3 c = world(center);
      Bounds b = Bounds::FromMinMax(glm::min(c - a, c + a) - Vec3(radius),
                                    glm::max(c - a, c + a) + Vec3(radius));
      return b;
    }
    case Kind::Box:
    case Kind::ConvexHull: {
      const std::vector<Vec3> points = OutlinePoints();
      if (points.empty()) return Bounds(position, Vec3(0.0f));
      // Starts from a real point, since an empty default box would pull the world origin into the
      // bounds.
      Bounds b(world(points[0]), Vec3(0.0f));
      for (const Vec3& p : points)
        b.Encapsulate(world(p));
      return b;
    }
  }
  return Bounds(position, Vec3(0.0f));
}

void ColliderShape::AppendWorldTriangles(const Vec3& position, const Quat& rotation,
                                         std::vector<Vec3>& vertices,
                                         std::vector<int>& triangles) const {
  std::shared_ptr<const ConvexHull> own = hull;
  // Round shapes come out faceted, with their corners on the true surface. A hull shape with no
  // hull has no outline points, so it appends nothing.
  if (kind != Kind::ConvexHull || !own)
    own = std::make_shared<ConvexHull>(ConvexHull::Of(OutlinePoints()));
  // The lists may already hold other shapes: with 10 vertices present, local index 2 becomes 12.
  const int base = static_cast<int>(vertices.size());
  for (const Vec3& v : own->vertices)
    vertices.push_back(position + rotation * v);
  for (int i : own->triangles)
    triangles.push_back(base + i);
}

float ColliderShape::ApproximateVolume() const {
  switch (kind) {
    case Kind::Box:
      return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere:
      return 4.0f / 3.0f * kPi * radius * radius * radius;
    case Kind::Capsule: {
      const float cylinder = std::max(0.0f, height - 2.0f * radius);
      return kPi * radius * radius * cylinder + 4.0f / 3.0f * kPi * radius * radius * radius;
    }
    case Kind::ConvexHull: {
      // A hull counts as its whole bounding box, so this is too large for all but an axis-aligned
      // box: a tetrahedron cut from the corner of a unit cube gives 1, not 1/6.
      const Vec3 s = WorldBounds(Vec3(0.0f), Quat(1, 0, 0, 0)).size();
      return s.x * s.y * s.z;
    }
  }
  return 0.0f;
}

}  // namespace engine
