#pragma once

#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdUnitTypes.h"

namespace engine {

struct AdUnitAdState;

/// A full-screen ad of the ad-unit network, loaded in advance and shown once. While it shows
/// the game is paused; OnAdClosed comes when it ends (after the simulator's interstitial
/// length, or when the viewer closes it).
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  /// Destroys the ad.
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  /// Asks for an ad: OnAdLoaded or OnAdFailedToLoad (with a message) follows after the
  /// simulator's load delay.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  /// Shows the loaded ad; an ad that is not loaded logs a warning and shows nothing.
  void Show();
  /// No event comes any more (an ad on show plays on, but without OnAdClosed).
  void Destroy();
  const std::string& adUnitId() const;

  AdEvent<>& OnAdLoaded();
  AdEvent<const std::string&>& OnAdFailedToLoad();
  AdEvent<>& OnAdClosed();

 private:
  std::shared_ptr<AdUnitAdState> state_;
};

}  // namespace engine
