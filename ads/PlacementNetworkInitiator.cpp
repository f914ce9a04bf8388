/*
 * Initialises the placement network's asset, then the analytics client, which
 * PlacementBannerStarter initialises in its own Start too.
 */
#include "ads/PlacementNetworkInitiator.h"

#include "ads/PlacementNetwork.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/AnalyticsClient.h"

namespace Tavi {

HR_REGISTER_COMPONENT(PlacementNetworkInitiator, "PlacementNetworkInitiator")

void PlacementNetworkInitiator::Init() {
  PlacementNetwork::Init();
  engine::AnalyticsClient::Get().Initialize();
}

}  // namespace Tavi
