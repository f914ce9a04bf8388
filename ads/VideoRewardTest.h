#pragma once

// Usage: a test component for the mediation's rewarded video. In every frame in which exactly
// three fingers touch the screen it asks Monetization::ShowRewardVideo; each video that pays
// moves its object up by one unit.

#include "platform/core/Component.h"

namespace Tavi {

class VideoRewardTest : public engine::Component {
  HR_COMPONENT(VideoRewardTest)

  template <class V>
  void Reflect(V&) {}

  void Update() override;
  /// Moves the object up by one unit.
  void Reward();
};

}  // namespace Tavi
