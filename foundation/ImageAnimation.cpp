/*
 * Puts the current sprite on the object's Image at a frame change, looking it up until found.
 */
#include "foundation/ImageAnimation.h"

#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(ImageAnimation, "ImageAnimation")

void ImageAnimation::OnFrameChange() {
  if (!image_) image_ = GetComponent<engine::Image>();
  if (image_) image_->sprite = CurrentSprite();
}

}  // namespace Tavi
