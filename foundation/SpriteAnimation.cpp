/*
 * Puts the current frame on the object's sprite renderer, which is looked up at the first frame
 * change and then kept; while none is found, the lookup is repeated at each change.
 */
#include "foundation/SpriteAnimation.h"

#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(SpriteAnimation, "SpriteAnimation")

void SpriteAnimation::OnFrameChange() {
  if (!renderer_) renderer_ = GetComponent<engine::SpriteRenderer>();
  if (renderer_) renderer_->set_sprite(CurrentSprite());
}

}  // namespace Tavi
