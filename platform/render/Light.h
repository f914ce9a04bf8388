#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// The sun: a directional light shining along its object's forward axis. The first enabled
/// light of the scene lights it and casts the shadows; a scene without one gets a default sun
/// from high up behind the left shoulder.
class Light : public Component {
  HR_COMPONENT(Light)
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  /// Brightness multiplier of the colour.
  float intensity = 1.0f;
  bool shadows = true;
  /// 0 no darkening to 1 full darkening in the shade.
  float shadowStrength = 0.75f;
  /// Shadows are drawn up to this distance in metres from the camera.
  float shadowDistance = 60.0f;

  template <class V>
  void Reflect(V& v) {
    v("color", color);
    v("intensity", intensity);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
    v("shadowDistance", shadowDistance);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
