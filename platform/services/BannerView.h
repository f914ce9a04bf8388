#pragma once

#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdUnitTypes.h"

namespace engine {

struct AdUnitAdState;

/// A banner of the ad-unit network at the top or bottom of the screen. It shows itself once
/// loaded (Hide hides it again). Its events come from the frame's after-routines phase.
class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  /// Destroys the banner.
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  /// Asks for an ad: OnAdLoaded or OnAdFailedToLoad follows after the simulator's load delay.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  /// Takes the banner off the screen for good; no event comes any more.
  void Destroy();
  /// The viewer comes back from the banner's ad (the overlay's close button): raises
  /// OnAdClosed. Only for a loaded banner on screen.
  void Close();

  bool isLoaded() const;
  bool isVisible() const;
  const std::string& adUnitId() const;
  AdSize size() const;
  AdPosition position() const;

  AdEvent<>& OnAdLoaded();
  AdEvent<const std::string&>& OnAdFailedToLoad();
  AdEvent<>& OnAdClosed();

 private:
  std::shared_ptr<AdUnitAdState> state_;
};

}  // namespace engine
