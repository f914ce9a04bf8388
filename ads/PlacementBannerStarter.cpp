/*
 * Starts analytics and the placement SDK, then leaves a routine waiting for the banner. The SDK is
 * initialised before the routine starts, because the routine polls it.
 */
#include "ads/PlacementBannerStarter.h"

#include "ads/PlacementNetworkInitiator.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PlacementSdk.h"

namespace Tavi {

HR_REGISTER_COMPONENT(PlacementBannerStarter, "PlacementBannerStarter")

void PlacementBannerStarter::Start() {
  if (instance.get() != this) return;  // a copy about to go
  engine::AnalyticsClient::Get().Initialize();
  engine::PlacementSdk::Get().Initialize(gameID(), testMode);
  if (noBanner) return;
  // The routine needs a component to run on; this one serves only when the initiator does not
  // exist.
  engine::Component* runner = PlacementNetworkInitiator::instance.get();
  if (!runner) {
    engine::Log::Warning(
        "PlacementBannerStarter: no PlacementNetworkInitiator; the banner routine runs here");
    runner = this;
  }
  runner->StartRoutine(ShowBannerWhenReady(bannerPlacement));
}

// Static and taking placement by value, so the routine holds its own copy and uses no member of
// the starter.
engine::Routine PlacementBannerStarter::ShowBannerWhenReady(std::string placement) {
  engine::PlacementSdk& sdk = engine::PlacementSdk::Get();
  while (!sdk.IsReady(placement)) {
    co_await engine::WaitRealSeconds{kBannerCheckInterval};
  }
  engine::Log::Info("Show banner");
  sdk.ShowBanner(placement);
}

}  // namespace Tavi
