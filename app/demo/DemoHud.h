#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace app {

/// The demo's heads-up display, drawn straight into the 2D overlay: a portrait card showing a
/// render texture, a coin counter, a progress bar, the "Player" joystick (whose screen area it
/// sets, so a drag steers) and a jump button that lights up while Space is held.
class DemoHud : public engine::Component {
  HR_COMPONENT(DemoHud)
  engine::Ref<engine::Texture> portrait;
  /// Fraction of the progress bar that is filled.
  float progress = 0.6f;

  template <class V>
  void Reflect(V& v) {
    v("portrait", portrait);
    v("progress", progress);
  }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void PlaceJoystick();
};

}  // namespace app
