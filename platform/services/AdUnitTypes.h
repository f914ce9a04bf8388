#pragma once

#include <string>
#include <vector>

namespace engine {

// Small value types of the ad-unit network's SDK (its simulator: AdUnitSdk.h).

/// Banner sizes the network serves. SmartBanner spans the screen's width.
enum class AdSize {
  Banner = 0,
  SmartBanner = 1,
  IABBanner = 2,
  Leaderboard = 3,
  MediumRectangle = 4
};

/// Width and height of a banner size in density-independent pixels (SmartBanner: width 0,
/// meaning the screen's width).
struct AdSizeDp {
  int width = 0;
  int height = 0;
};
AdSizeDp SizeOf(AdSize size);

enum class AdPosition { Top = 0, Bottom = 1 };

/// What an ad is asked for with. The simulator serves every request alike.
struct AdRequest {
  std::vector<std::string> keywords;
};

/// What a watched rewarded video pays.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

}  // namespace engine
