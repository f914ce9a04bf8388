#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace engine {

/// A convex hull: its corner points and its faces as triangles (indices into vertices, wound
/// counter-clockwise seen from outside).
struct ConvexHull {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  /// The hull of points; an empty hull if they span no volume or plane.
  static ConvexHull Of(const std::vector<Vec3>& points);
};

/// The geometry of one collider in its object's frame, with the object's world scale already
/// applied (metres): what the physics backend builds its shape from and what the navmesh bake
/// rasterises. The shape's world pose is its object's world position and rotation.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };
  Kind kind = Kind::Box;
  /// Offset of the shape's centre from the object's origin (box, sphere and capsule).
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};
  float radius = 0.5f;
  /// Capsule: total length along its axis, both caps included (at least 2 × radius).
  float height = 2.0f;
  /// Capsule axis: 0 = X, 1 = Y, 2 = Z.
  int axis = 1;
  /// ConvexHull: the hull, relative to the object's origin.
  std::shared_ptr<const ConvexHull> hull;

  /// World-space box around the shape placed at the object's pose.
  Bounds WorldBounds(const Vec3& position, const Quat& rotation) const;
  /// Appends the shape's surface as world-space triangles wound counter-clockwise seen from
  /// outside (spheres and capsules as 16-sided polyhedra).
  void AppendWorldTriangles(const Vec3& position, const Quat& rotation, std::vector<Vec3>& vertices,
                            std::vector<int>& triangles) const;
  /// Volume in cubic metres (hulls by their bounding box), to share a body's mass among its
  /// colliders.
  float ApproximateVolume() const;
  /// Points whose hull is the shape, relative to the object's origin.
  std::vector<Vec3> OutlinePoints() const;
};

}  // namespace engine
