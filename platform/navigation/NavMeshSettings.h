#pragma once

#include "platform/data/JsonFieldReader.h"
#include "platform/data/DataAsset.h"

namespace engine {

/// How the navmesh is baked, as the config asset assets/resources/NavMeshSettings.json (the
/// defaults apply without the file). Lengths in metres, the slope in degrees.
class NavMeshSettings : public DataAsset {
 public:
  struct Values {
    /// Agents keep this far from walls and holes.
    float agentRadius = 0.5f;
    /// Clearance an agent needs above the floor.
    float agentHeight = 2.0f;
    /// Highest step an agent walks up.
    float agentClimb = 0.4f;
    /// Steepest walkable slope.
    float agentSlope = 45.0f;
    /// Size of the voxels the level is sampled with, across and up; heights on the navmesh
    /// are exact for floors at multiples of cellHeight and otherwise up to one cellHeight high.
    float cellSize = 0.2f;
    float cellHeight = 0.125f;
    /// Cells along each side of a navmesh tile (obstacles rebuild whole tiles).
    int tileSize = 32;
  };
  Values values;

  template <class V>
  void Reflect(V& v) {
    v("agentRadius", values.agentRadius);
    v("agentHeight", values.agentHeight);
    v("agentClimb", values.agentClimb);
    v("agentSlope", values.agentSlope);
    v("cellSize", values.cellSize);
    v("cellHeight", values.cellHeight);
    v("tileSize", values.tileSize);
    const Values& x = values;
    CheckField(v, "agentRadius", x.agentRadius >= 0, "expected a radius of 0 or more");
    CheckField(v, "agentHeight", x.agentHeight > 0, "expected a height above 0");
    CheckField(v, "agentClimb", x.agentClimb >= 0, "expected a climb of 0 or more");
    CheckField(v, "agentSlope", x.agentSlope >= 0 && x.agentSlope < 90,
               "expected degrees in [0, 90)");
    CheckField(v, "cellSize", x.cellSize >= 0.01f, "expected a cell size of 0.01 or more");
    CheckField(v, "cellHeight", x.cellHeight >= 0.01f, "expected a cell height of 0.01 or more");
    CheckField(v, "tileSize", x.tileSize >= 8 && x.tileSize <= 128, "expected 8 to 128 cells");
  }
};

}  // namespace engine
