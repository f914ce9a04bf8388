#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/JsonFieldReader.h"

/// A spot of the way network that bots aim at: they run to a random place within radius of it.
/// A trigger collider on the same object lets a bot that enters it count the spot as reached;
/// way points below a RespawnZone are where fallen contestants are put back.
class WayPoint : public engine::Component {
  HR_COMPONENT(WayPoint)

  /// Metres around the point that bots spread over.
  float radius = 5.0f;

  template <class V>
  void Reflect(V& v) {
    v("radius", radius);
    engine::CheckField(v, "radius", radius >= 0.0f, "expected a radius of 0 or more (metres)");
  }

  /// A random world point in the horizontal disc of radius around the way point, at its height;
  /// points near the centre come more often than points near the rim.
  engine::Vec3 GetRandomPosition() const;
};
