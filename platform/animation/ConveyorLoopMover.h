#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {

/// Carries its object round a loop like a link of a tank track, in the parent's frame: forward
/// along the top run from the back end to the front end, a half turn down about the parent's
/// right axis round the front end, back along the bottom run upside down, and a half turn up
/// round the back end. The loop is length metres long end to end (the turns included), its
/// turns have radius metres, and it lies along the parent's forward axis centred on the
/// parent's position; the object's position is the middle of the link (a wall standing radius
/// metres above it in the object's own frame swings round the end). The geometry follows the
/// parent every frame.
class ConveyorLoopMover : public Component {
  HR_COMPONENT(ConveyorLoopMover)

  /// Loop length end to end, metres (at least twice the radius).
  float length = 10.0f;
  /// Turn radius at each end, metres (more than 0).
  float radius = 1.0f;
  /// Metres per second along the loop.
  float speed = 1.0f;
  /// Where on the loop the object is, as a fraction of the perimeter in [0, 1): 0 at the back
  /// end of the top run.
  float progress = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("length", length);
    v("radius", radius);
    v("speed", speed);
    v("progress", progress);
    CheckField(v, "radius", radius > 0.0f, "expected a turn radius of more than 0");
    CheckField(v, "length", length >= 2.0f * radius,
               "expected a length of at least twice the turn radius");
    CheckField(v, "progress", progress >= 0.0f && progress < 1.0f, "expected a value in [0, 1)");
  }

  /// The loop's shape from its settings and the parent's pose: the straight run, the perimeter,
  /// the fractions of the perimeter where the runs and turns meet, the two end points.
  struct Geometry {
    float straight = 0.0f;
    float perimeter = 0.0f;
    float c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;
    Vec3 back{0.0f};
    Vec3 front{0.0f};
  };
  Geometry ComputeGeometry() const;

  /// Puts the object where progress says (position in the world, rotation about the local x
  /// axis); the belt calls it once on creation.
  void Place();
  /// Advances progress by frame time × speed / perimeter (wrapping to [0, 1)), then places the
  /// object.
  void Update() override;
  /// Placed once before the first frame, so that a loaded belt stands in its links' places.
  void Start() override;
};

}  // namespace engine
