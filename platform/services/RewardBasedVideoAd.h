#pragma once

#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdUnitTypes.h"

namespace engine {

struct AdUnitAdState;

/// The ad-unit network's one shared rewarded video (Instance()). Loaded for an ad-unit
/// identifier, shown once per load; played to its end it raises OnAdRewarded and then
/// OnAdClosed; closed early by the viewer only OnAdClosed. The game is paused while it plays.
class RewardBasedVideoAd {
 public:
  /// The shared video of the current world's ad-unit network.
  static RewardBasedVideoAd& Instance();
  ~RewardBasedVideoAd();
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  /// Asks for a video: OnAdLoaded or OnAdFailedToLoad follows after the simulator's load delay.
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  /// Plays the loaded video; one that is not loaded logs a warning and plays nothing.
  void Show();
  const std::string& adUnitId() const;

  AdEvent<>& OnAdLoaded();
  AdEvent<const std::string&>& OnAdFailedToLoad();
  AdEvent<const AdReward&>& OnAdRewarded();
  AdEvent<>& OnAdClosed();

 private:
  friend class AdUnitSdk;
  RewardBasedVideoAd();
  std::shared_ptr<AdUnitAdState> state_;
};

}  // namespace engine
