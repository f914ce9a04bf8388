#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

/// A turntable: turns steadily about its own axes and takes the player's contestant along while
/// it stands on it (a RotatePlatformTracker on the contestant keeps it a child of the platform).
/// Bots walk across it unturned.
class RotatePlatform : public engine::Component {
  HR_COMPONENT(RotatePlatform)

  /// Degrees per second about the platform's own x, y and z axes.
  engine::Vec3 direction{0.0f};

  template <class V>
  void Reflect(V& v) {
    v("direction", direction);
  }

  void Update() override;
  /// The player touching the platform, without a tracker yet, gets one for this platform.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
