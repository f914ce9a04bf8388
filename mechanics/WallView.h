#pragma once

#include "platform/core/Component.h"
#include "platform/data/JsonFieldReader.h"

/// A diagnostic aid for wall courses: every updateRate seconds it casts a ray from the object
/// along world +z and shows a blue wire sphere at the object and a line to what the ray hit,
/// through the debug drawing. It has no effect on play.
class WallView : public engine::Component {
  HR_COMPONENT(WallView)

  /// Seconds between looks.
  float updateRate = 0.1f;
  /// Kept for the level editor; the look is unbounded.
  float rayLength = 5.0f;
  /// Seconds since the last look.
  float t = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("updateRate", updateRate);
    v("rayLength", rayLength);
  }

  void Update() override;
};
