#pragma once

// Usage: the mediation over the two ad networks, a settings asset
// (assets/resources/Monetization.json) with the order in which the networks are tried:
//
//   Tavi::Monetization::Show({Tavi::AdType::INTERSTITIAL});     // first network that shows one
//   Tavi::Monetization::ShowRewardVideo(onCompleted, nullptr, nullptr);
//   Tavi::Monetization::Log("text");  // a progress line, only when showTaviLog is set
//
// The placement network is a stub and never succeeds here, so its entries are passed over.

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ads/AdUnitNetwork.h"
#include "foundation/ScriptableSingleton.h"

namespace Tavi {

class Monetization : public ScriptableSingleton<Monetization> {
 public:
  enum class AdNetwork { Placement = 0, AdUnit = 1 };
  using Action = std::function<void()>;

  /// The wrappers and the mediation write their progress lines to the log.
  bool showTaviLog = false;
  /// Kept with the asset; nothing reads it.
  bool showDummyClient = false;
  /// The order in which networks are tried for banners and interstitials.
  std::vector<AdNetwork> networks = {AdNetwork::Placement, AdNetwork::AdUnit};
  /// The order in which networks are tried for rewarded videos.
  std::vector<AdNetwork> rewardedNetWorks = {AdNetwork::Placement, AdNetwork::AdUnit};

  template <class V>
  void Reflect(V& v) {
    v("showTaviLog", showTaviLog);
    v("showDummyClient", showDummyClient);
    v("networks", networks);
    v("rewardedNetWorks", rewardedNetWorks);
  }

  /// The asset's lists, or the default lists when there is no asset.
  static std::vector<AdNetwork> Networks();
  static std::vector<AdNetwork> RewardedNetworks();

  static bool isInterstitialAvaiable();
  static bool isRewardVideoAvaiable();
  /// True if a network showed something of the types.
  static bool Show(std::initializer_list<AdType> types);
  static bool Show(const std::vector<AdType>& types);
  static bool Hide(std::initializer_list<AdType> types);
  static bool Hide(const std::vector<AdType>& types);
  /// An interstitial (or the placement network's video) from the first network that has one.
  static bool ShowVideo();
  /// A rewarded video from the first network of rewardedNetWorks that starts one.
  static bool ShowRewardVideo(Action completed, Action skipped, Action cancelled);

  /// Writes text to the log when showTaviLog is set.
  static void Log(std::string_view text);
  static bool TaviLogOn();
  static const char* NetworkName(AdNetwork network);

 private:
  /// The asset, its lists checked once: an entry that names no network is a ContentError.
  static const Monetization* Checked();
  static void Succeeded(std::string_view call, AdNetwork network);
  bool checked_ = false;
};

}  // namespace Tavi
