#pragma once

// The navmesh of a level on Recast, Detour and DetourTileCache: baked once from triangles, cut
// by obstacles at run time. Platform-internal: only platform/navigation (and the benchmark that
// measures it against bare Detour) include this.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshSettings.h"

namespace engine {

/// Level geometry for a bake: world-space triangles grouped in pieces (one per collider) with
/// their bounds, so that each tile only looks at the pieces over it.
struct NavMeshGeometry {
  struct Piece {
    int firstTriangle = 0;
    int triangleCount = 0;
    Vec3 min{0.0f}, max{0.0f};
  };
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices each
  std::vector<Piece> pieces;

  /// Adds the triangles appended to vertices and triangles since firstVertex/firstIndex.
  void EndPiece(size_t firstIndex);
};

class TiledNavMesh {
 public:
  ~TiledNavMesh();
  TiledNavMesh(const TiledNavMesh&) = delete;
  TiledNavMesh& operator=(const TiledNavMesh&) = delete;

  /// The most tile slots (tiles times stacked layers) one navigation mesh holds.
  static constexpr int kMaxTileSlots = 1 << 14;
  /// The tile slots geometry spanning min to max needs under settings, counted in doubles so
  /// that a huge (or non-finite) extent gives a huge count rather than an overflow.
  static double TileSlotsNeeded(const Vec3& min, const Vec3& max,
                                const NavMeshSettings::Values& settings);
  /// The most obstacles one navigation mesh cuts at once.
  static constexpr int kMaxObstacles = 16384;
  /// Bakes the geometry; null (and a logged error) if Detour refuses the result, an empty
  /// navmesh if the geometry has no walkable surface. The mesh holds up to obstacleSlots
  /// obstacles at once (at most kMaxObstacles): the tile cache looks through every slot each
  /// time it rebuilds a tile, so a level sizes them to the obstacles it has.
  static std::unique_ptr<TiledNavMesh> Bake(const NavMeshGeometry& geometry,
                                            const NavMeshSettings::Values& settings,
                                            int obstacleSlots = kMaxObstacles);
  /// Bakes are kept for the rest of the process (the oldest dropped past a memory budget) and a
  /// bake of exactly the same geometry under the same settings copies the kept tiles instead
  /// of sampling the level again: a match loads the same levels over and over.
  /// How many bakes so far were copies of a kept one.
  static int bakesReused();
  /// Bakes are also kept in files of this directory (empty, as by default: in memory only),
  /// named by a hash of the geometry and settings, so that the next run of the program loads
  /// a level without its bake. A file is used only if its geometry and settings are bit for
  /// bit the bake's own; an unreadable, foreign or damaged file is baked over.
  static void SetBakeDirectory(const std::string& directory);
  /// Drops every kept bake (tests that count bakes start from an empty store).
  static void ForgetBakes();

  dtNavMesh* navMesh() const { return navMesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const NavMeshSettings::Values& settings() const { return settings_; }
  int tileCount() const;
  /// Half size (metres) of the box searched around a point for the nearest navmesh polygon.
  Vec3 searchExtents() const;

  /// Cuts an upright cylinder (centre of its base, radius and height in metres, in the level's
  /// heights); the hole is grown by the agent radius. 0 if the obstacle could not be added.
  dtObstacleRef AddCylinder(const Vec3& base, float radius, float height);
  /// Cuts a box turned by yaw degrees about Y; the hole is grown by the agent radius.
  dtObstacleRef AddBox(const Vec3& centre, const Vec3& halfExtents, float yawDegrees);
  void Remove(dtObstacleRef ref);
  /// Rebuilds every tile that obstacles added or removed since the last call touch.
  void Flush();

  /// The nearest point on the navmesh within the search extents of p, in Detour's own heights
  /// (see surfaceLift); false if there is none.
  bool NearestPoint(const Vec3& p, Vec3* point, dtPolyRef* poly = nullptr) const;
  /// The same within the given half size of the box searched.
  bool NearestPoint(const Vec3& p, const Vec3& extents, Vec3* point,
                    dtPolyRef* poly = nullptr) const;
  /// How far (metres) Detour's polygons sit above the surfaces they were baked from: the tile
  /// cache puts them on top of the voxel column, one cell height above the floor.
  float surfaceLift() const { return settings_.cellHeight; }

 private:
  TiledNavMesh() = default;
  template <class Request>
  dtObstacleRef Submit(Request request);

  NavMeshSettings::Values settings_;
  struct Support;
  std::unique_ptr<Support> support_;  // allocator, compressor, polygon flags
  dtTileCache* tileCache_ = nullptr;
  dtNavMesh* navMesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int pendingRequests_ = 0;
};

}  // namespace engine
