#pragma once

#include "foundation/SimpleAnimation.h"
#include "platform/render/SpriteRenderer.h"

namespace Tavi {

/// A frame animation shown by the object's world-space sprite renderer.
class SpriteAnimation : public SimpleAnimation {
  HR_COMPONENT(SpriteAnimation)
  template <class V>
  void Reflect(V& v) {
    ReflectAnimation(v);
  }

 protected:
  void OnFrameChange() override;

 private:
  engine::Ref<engine::SpriteRenderer> renderer_;
};

}  // namespace Tavi
