/*
 * Requests a rewarded video on a three-finger touch and raises the object when the completed
 * callback arrives.
 */
#include "ads/VideoRewardTest.h"

#include "ads/Monetization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace Tavi {

HR_REGISTER_COMPONENT(VideoRewardTest, "VideoRewardTest")

void VideoRewardTest::Update() {
  if (engine::Input::touchCount() != 3) return;
  // The video pays later: by then this component may be gone.
  const engine::Ref<VideoRewardTest> self(this);
  Monetization::ShowRewardVideo(
      [self] {
        // The Ref tests false once the component is gone, and the reward is then dropped.
        if (self) self->Reward();
      },
      nullptr, nullptr);
}

void VideoRewardTest::Reward() {
  engine::Transform* t = transform();
  // Starts from the current position, so rewards add up.
  t->set_position(t->position() + engine::Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace Tavi
