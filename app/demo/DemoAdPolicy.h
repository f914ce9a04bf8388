#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Label;
}  // namespace engine

namespace app {

/// A try-out screen for the ad policy: what each network has ready, how long the interstitial
/// cool-down still runs, and two buttons, "SHOW AD" (AdAssignment::ShowAds) and "WATCH VIDEO"
/// (AdAssignment::ForceShowAds), whose outcome it shows as the game's screens will ("+300",
/// "PLEASE WATCH FULL ADS", "NO ADS AVAILABLE"). With the simulators' settings changed, a
/// designer sees what the game does with no ads, failing videos, slow loads.
class DemoAdPolicy : public engine::Component {
  HR_COMPONENT(DemoAdPolicy)
  engine::Ref<engine::Label> interstitialStatus;
  engine::Ref<engine::Label> videoStatus;
  engine::Ref<engine::Label> cooldownStatus;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::Label> coins;
  /// Coins a watched video pays in this try-out.
  int reward = 300;

  template <class V>
  void Reflect(V& v) {
    v("interstitialStatus", interstitialStatus);
    v("videoStatus", videoStatus);
    v("cooldownStatus", cooldownStatus);
    v("message", message);
    v("coins", coins);
    v("reward", reward);
  }

  void Update() override;
  /// The "SHOW AD" button.
  void ShowAd();
  /// The "WATCH VIDEO" button.
  void WatchVideo();

  int earned() const { return earned_; }

 private:
  void Say(const std::string& text);
  int earned_ = 0;
};

}  // namespace app
