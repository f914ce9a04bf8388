#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// Which part of a child transform's local pose a curve drives.
enum class ClipProperty { Position, Rotation, Scale };

/// How a curve passes between its keys: a smooth cubic through them (tangents from the
/// neighbouring keys, flat at the ends of a clip that does not loop) or straight lines.
enum class CurveInterpolation { Smooth, Linear };

/// One key of a curve: at time seconds the property is value (local position or scale, or
/// local rotation as euler degrees, applied z, then x, then y).
struct ClipKey {
  float time = 0.0f;
  Vec3 value{0.0f};
};

/// The keys of one property of one child transform. channel indexes the controller's table of
/// driven properties (AnimatorController::channels).
struct ClipCurve {
  int channel = -1;
  ClipProperty property = ClipProperty::Rotation;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;
  std::vector<ClipKey> keys;  // ascending times
};

/// An animation as data: keyframed local positions, rotations and scales of named child
/// transforms over length seconds, looping or not. Rotation keys are euler angles so that a
/// curve can turn further than half a circle between keys (a spin from 0 to 360).
class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<ClipCurve> curves;

  /// The clip time (seconds) for a time since the clip started: wrapped when looping,
  /// held at the end otherwise.
  float ClipTime(float seconds) const;
  /// The value of one curve at clip time t (seconds).
  Vec3 Sample(const ClipCurve& curve, float t) const;
};

}  // namespace engine
