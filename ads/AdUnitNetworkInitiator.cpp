/*
 * Starts the ad-unit network when its settings asset exists; without it, logs an error and
 * returns, so the game goes on without those ads.
 */
#include "ads/AdUnitNetworkInitiator.h"

#include "ads/AdUnitNetwork.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(AdUnitNetworkInitiator, "AdUnitNetworkInitiator")

void AdUnitNetworkInitiator::Init() {
  if (!AdUnitNetwork::instance()) {
    engine::Log::Error(
        "AdUnitNetwork: no resources/AdUnitNetwork.json; the game runs without its ads");
    return;
  }
  AdUnitNetwork::Init();
}

}  // namespace Tavi
