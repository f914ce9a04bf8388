#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Label;
class Button;
class RectTransform;
class World;

/// The full-screen picture of the ad simulators: while an ad shows (AdScreen), a dark screen
/// that takes every tap, a card naming the ad, a count-down of the real seconds left with a
/// progress bar, and a close button ("CLOSE" for interstitials, "SKIP" for videos) while the ad
/// may be closed early. The game underneath is paused by the ad's time scale of 0; this runs on
/// real time. Authored as the prefab "AdOverlay"; Install puts one in the world for good.
class AdOverlay : public Component {
  HR_COMPONENT(AdOverlay)
  /// The part shown while an ad is on (everything but this component's own object).
  Ref<GameObject> screen;
  Ref<Label> title;
  Ref<Label> countdown;
  Ref<Button> closeButton;
  Ref<Label> closeLabel;
  /// The bar's fill, stretched from 0 to its full width as the ad plays.
  Ref<RectTransform> progressFill;
  /// Canvas units of the full bar.
  float progressWidth = 800.0f;

  template <class V>
  void Reflect(V& v) {
    v("screen", screen);
    v("title", title);
    v("countdown", countdown);
    v("closeButton", closeButton);
    v("closeLabel", closeLabel);
    v("progressFill", progressFill);
    v("progressWidth", progressWidth);
  }

  /// Copies the "AdOverlay" prefab into world and keeps it through scene loads.
  static AdOverlay* Install(World& world);

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool visible);
};

}  // namespace engine
