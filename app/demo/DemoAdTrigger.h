#pragma once

#include "platform/core/Component.h"

namespace app {

/// Shows a full-screen ad of the simulators shortly after the scene starts, so the ads' overlay
/// can be seen and tried in a demo scene.
class DemoAdTrigger : public engine::Component {
  HR_COMPONENT(DemoAdTrigger)
  /// 0 interstitial, 1 rewarded video, 2 video.
  int kind = 0;
  /// Real seconds before the ad shows.
  float delay = 0.5f;
  /// Real seconds the ad lasts.
  float length = 5.0f;
  bool closable = true;

  template <class V>
  void Reflect(V& v) {
    v("kind", kind);
    v("delay", delay);
    v("length", length);
    v("closable", closable);
  }
  void Start() override;

 private:
  engine::Routine ShowLater();
};

}  // namespace app
