/*
 * Chooses between the two ad networks by walking an ordered list and stopping at the first one
 * that reports success. Banners and interstitials follow one list, rewarded videos the other; both
 * come from the settings asset through Checked, or from kDefaultOrder when there is no asset. Each
 * show or hide call logs either the network that succeeded or that none did, and returns that
 * result.
 */
#include "ads/Monetization.h"

#include <string>

#include "ads/PlacementNetwork.h"
#include "platform/core/Log.h"
#include "platform/data/ContentError.h"

namespace Tavi {

namespace {

// Matches the initial values of the lists in the class, so a missing asset gives the same order as
// an asset whose lists were left alone.
const std::vector<Monetization::AdNetwork> kDefaultOrder = {Monetization::AdNetwork::Placement,
                                                            Monetization::AdNetwork::AdUnit};

// An enum class variable can hold a number that has no enumerator, and NetworkName would report
// such a value as "AdUnit".
bool Known(Monetization::AdNetwork network) {
  return network == Monetization::AdNetwork::Placement ||
         network == Monetization::AdNetwork::AdUnit;
}

}  // namespace

// Returns null when there is no asset. The checked flag is set only after both lists pass, so a
// bad entry throws again on the next call instead of slipping through.
const Monetization* Monetization::Checked() {
  Monetization* asset = instance();
  if (!asset || asset->checked_) return asset;
  const std::pair<const char*, const std::vector<Monetization::AdNetwork>*> lists[] = {
      {"networks", &asset->networks}, {"rewardedNetWorks", &asset->rewardedNetWorks}};
  for (const auto& [member, list] : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      if (!Known((*list)[i])) {
        // The error names the entry by its JSON path: a bad second entry of networks is reported
        // at "/networks/1".
        throw engine::ContentError("resources/Monetization.json",
                                   "/" + std::string(member) + "/" + std::to_string(i),
                                   "expected 0 (Placement) or 1 (AdUnit)");
      }
    }
  }
  asset->checked_ = true;
  return asset;
}

void Monetization::Succeeded(std::string_view call, AdNetwork network) {
  Log(std::string(call) + NetworkName(network));
}

std::vector<Monetization::AdNetwork> Monetization::Networks() {
  const Monetization* asset = Checked();
  return asset ? asset->networks : kDefaultOrder;
}

std::vector<Monetization::AdNetwork> Monetization::RewardedNetworks() {
  const Monetization* asset = Checked();
  return asset ? asset->rewardedNetWorks : kDefaultOrder;
}

const char* Monetization::NetworkName(AdNetwork network) {
  return network == AdNetwork::Placement ? "Placement" : "AdUnit";
}

// Reads the asset directly instead of through Checked, so writing a progress line does not throw
// over a bad network list.
bool Monetization::TaviLogOn() {
  const Monetization* asset = instance();
  return asset && asset->showTaviLog;
}

void Monetization::Log(std::string_view text) {
  if (TaviLogOn()) engine::Log::Info(text);
}

// Only the ad-unit network is asked, so a list without AdUnit gives false.
bool Monetization::isInterstitialAvaiable() {
  for (const AdNetwork network : Networks()) {
    if (network == AdNetwork::AdUnit && AdUnitNetwork::isInterstitialLoaded()) return true;
  }
  return false;
}

bool Monetization::isRewardVideoAvaiable() {
  for (const AdNetwork network : RewardedNetworks()) {
    if (network == AdNetwork::AdUnit && AdUnitNetwork::isRewardVideoLoaded()) return true;
  }
  return false;
}

bool Monetization::Show(std::initializer_list<AdType> types) {
  return Show(std::vector<AdType>(types));
}

bool Monetization::Show(const std::vector<AdType>& types) {
  for (const AdNetwork network : Networks()) {
    bool done = false;
    if (network == AdNetwork::AdUnit) {
      // The rewarded video is a second try, started only when the network shows nothing for types;
      // it runs without callbacks.
      done =
          AdUnitNetwork::Show(types) || AdUnitNetwork::ShowRewardVideo(nullptr, nullptr, nullptr);
    } else {
      for (const AdType type : types) {
        // The placement network has a call for interstitials only; the other types leave done
        // false and the next network gets its turn.
        if (type == AdType::INTERSTITIAL) done = PlacementNetwork::ShowVideo();
      }
    }
    if (done) {
      Succeeded("Call [Show(params AdType[] types)] successful with network: ", network);
      return true;
    }
  }
  Log("No network match with result: Show(params AdType[] types)");
  return false;
}

bool Monetization::ShowVideo() {
  for (const AdNetwork network : Networks()) {
    // With the default order the placement network is asked first, logs its own line and gives
    // false; then the ad-unit network is tried.
    const bool done = network == AdNetwork::AdUnit ? AdUnitNetwork::Show({AdType::INTERSTITIAL})
                                                   : PlacementNetwork::ShowVideo();
    if (done) {
      Succeeded("Call [ShowVideo()] successful with network: ", network);
      return true;
    }
  }
  Log("No network match with result: [ShowVideo()]");
  return false;
}

bool Monetization::ShowRewardVideo(Action completed, Action skipped, Action cancelled) {
  for (const AdNetwork network : RewardedNetworks()) {
    const bool done = network == AdNetwork::AdUnit &&
                      AdUnitNetwork::ShowRewardVideo(completed, skipped, cancelled);
    if (done) {
      Succeeded("Call [ShowRewardVideo()] successful with network: ", network);
      return true;
    }
  }
  Log("No network match with result: [ShowRewardVideo()]");
  return false;
}

bool Monetization::Hide(std::initializer_list<AdType> types) {
  return Hide(std::vector<AdType>(types));
}

bool Monetization::Hide(const std::vector<AdType>& types) {
  for (const AdNetwork network : Networks()) {
    const bool done = network == AdNetwork::AdUnit && AdUnitNetwork::Hide(types);
    if (done) {
      Succeeded("Call [Hide(params AdType[] types)] successful with network: ", network);
      return true;
    }
  }
  Log("No network match with result: [Hide(params AdType[] types)]");
  return false;
}

}  // namespace Tavi
