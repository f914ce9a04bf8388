/*
 * Polls the two ad networks and the cool-down every frame and writes the result into labels. The
 * buttons reach ShowAd and WatchVideo through named UI actions registered at start-up, and both
 * report back through Say. Coins grow only in the reward callback; Update then shows the new
 * total.
 */
#include "app/demo/DemoAdPolicy.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdAssignment.h"
#include "ads/AdUnitNetwork.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/PlacementSdk.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiActions.h"

namespace app {

HR_REGISTER_COMPONENT(DemoAdPolicy, "DemoAdPolicy")

namespace {

// The initialiser runs for its side effect, registering the two actions by name; scene data that
// names them depends on these exact strings.
const bool kActions = [] {
  engine::UiActions::AddComponentAction<DemoAdPolicy>(
      "DemoAdPolicy.ShowAd", [](DemoAdPolicy& demo, const std::string&) { demo.ShowAd(); });
  engine::UiActions::AddComponentAction<DemoAdPolicy>(
      "DemoAdPolicy.WatchVideo", [](DemoAdPolicy& demo, const std::string&) { demo.WatchVideo(); });
  return true;
}();

std::string ReadyText(bool adUnit, bool placement) {
  if (adUnit && placement) return "AdUnit + Placement";
  if (adUnit) return "AdUnit ready";
  if (placement) return "Placement ready";
  return "none ready";
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void DemoAdPolicy::Update() {
  engine::PlacementSdk& placement = engine::PlacementSdk::Get();
  SetText(interstitialStatus,
          "Interstitial: " + ReadyText(Tavi::AdUnitNetwork::isInterstitialLoaded(),
                                       placement.IsReady(AdAssignment::kVideoPlacement)));
  SetText(videoStatus, "Rewarded: " + ReadyText(Tavi::AdUnitNetwork::isRewardVideoLoaded(),
                                                placement.IsReady(AdAssignment::kRewardPlacement)));
  // Unscaled time, so the wait goes on while game time is stopped. Rounded up below: 2.1 s left
  // reads "3 s", and "0 s" is not shown while a wait remains.
  const double wait =
      AdAssignment::lastAdsTime() + AdAssignment::kCooldown - engine::Time::unscaledTime();
  SetText(cooldownStatus,
          wait > 0.0 ? fmt::format("Next ad allowed in {} s", static_cast<int>(std::ceil(wait)))
                     : std::string("Next ad allowed now"));
  SetText(coins, std::to_string(earned_));
}

void DemoAdPolicy::ShowAd() {
  // A changed lastAdsTime is taken as the sign that an ad was shown, so the old value must be read
  // before ShowAds.
  const double before = AdAssignment::lastAdsTime();
  AdAssignment::ShowAds();
  Say(AdAssignment::lastAdsTime() != before ? "" : "No ad this time");
}

void DemoAdPolicy::WatchVideo() {
  // The callbacks can run after this component has gone, so they hold a Ref and test it instead of
  // using a bare this.
  const engine::Ref<DemoAdPolicy> self(this);
  const bool started = AdAssignment::ForceShowAds(
      [self] {
        if (!self) return;
        self->earned_ += self->reward;
        self->Say(fmt::format("+{} COINS", self->reward));
      },
      [self] {
        if (self) self->Say("PLEASE WATCH FULL ADS");
      });
  Say(started ? "" : "NO ADS AVAILABLE");
}

void DemoAdPolicy::Say(const std::string& text) {
  SetText(message, text);
}

}  // namespace app
