/*
 * Maps each banner size to its width and height in density-independent pixels, with 320 by 50 for
 * values outside the enum.
 */
#include "platform/services/AdUnitTypes.h"

namespace engine {

AdSizeDp SizeOf(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return {320, 50};
    case AdSize::SmartBanner:
      return {0, 50};
    case AdSize::IABBanner:
      return {468, 60};
    case AdSize::Leaderboard:
      return {728, 90};
    case AdSize::MediumRectangle:
      return {300, 250};
  }
  return {320, 50};
}

}  // namespace engine
