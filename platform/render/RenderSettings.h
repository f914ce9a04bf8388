#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// The scene's sky and ambient light. The first enabled one applies; a scene without one gets
/// these defaults: a bright blue sky, warm horizon, soft light from all around, light haze.
class RenderSettings : public Component {
  HR_COMPONENT(RenderSettings)
  /// Sky straight up, at the horizon, and the ground colour that lights surfaces from below.
  Color skyColor{0.30f, 0.60f, 0.95f, 1.0f};
  Color horizonColor{0.80f, 0.90f, 1.00f, 1.0f};
  Color groundColor{0.55f, 0.50f, 0.45f, 1.0f};
  /// Strength of the light from sky and ground (0 none).
  float ambientIntensity = 1.0f;
  /// Haze towards the horizon colour from fogStart to fogEnd metres.
  bool fog = true;
  float fogStart = 40.0f;
  float fogEnd = 160.0f;

  template <class V>
  void Reflect(V& v) {
    v("skyColor", skyColor);
    v("horizonColor", horizonColor);
    v("groundColor", groundColor);
    v("ambientIntensity", ambientIntensity);
    v("fog", fog);
    v("fogStart", fogStart);
    v("fogEnd", fogEnd);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
