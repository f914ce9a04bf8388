#pragma once

#include "platform/render/Mesh.h"

namespace engine {

// The builders of the procedural primitives. Sizes follow the usual game-engine primitives so
// that scenes read naturally: a unit cube, spheres of diameter 1, capsules and cylinders 2 high
// and 1 across, all centred on the origin with +Y up.

/// Cube of side 1.
Mesh BuildCube();
/// Sphere of diameter 1.
Mesh BuildSphere(int segments = 24, int rings = 14);
/// Capsule along Y: 2 high, radius 0.5.
Mesh BuildCapsule(int segments = 24, int capRings = 8);
/// Cylinder along Y: 2 high, radius 0.5, flat caps.
Mesh BuildCylinder(int segments = 32);
/// Cone along Y: base of radius 0.5 at y = -0.5, tip at y = +0.5.
Mesh BuildCone(int segments = 32);
/// Ring lying in the XZ plane: 1 across its outside, tube radius 0.15.
Mesh BuildTorus(int segments = 32, int tubeSegments = 16);
/// Hexagonal prism along Y: 1 high, corners 0.5 from the axis, two of them on the X axis
/// (so flat sides face +Z and -Z).
Mesh BuildHexPrism();
/// Ground plane of 10 x 10 in XZ facing +Y, 10 x 10 cells.
Mesh BuildPlane();
/// Quad of 1 x 1 in XY facing -Z (towards a camera that looks along +Z).
Mesh BuildQuad();

}  // namespace engine
