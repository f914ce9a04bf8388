#pragma once

#include "foundation/SimpleAnimation.h"
#include "platform/ui/Image.h"

namespace Tavi {

/// A frame animation shown on the object's interface image.
class ImageAnimation : public SimpleAnimation {
  HR_COMPONENT(ImageAnimation)
  template <class V>
  void Reflect(V& v) {
    ReflectAnimation(v);
  }

 protected:
  void OnFrameChange() override;

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace Tavi
