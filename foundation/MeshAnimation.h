#pragma once

#include "foundation/SimpleAnimation.h"
#include "platform/render/MeshRenderer.h"

namespace Tavi {

/// A frame animation shown as the main texture of the object's mesh material (the renderer's
/// own copy, so other meshes of the material keep their picture).
class MeshAnimation : public SimpleAnimation {
  HR_COMPONENT(MeshAnimation)
  template <class V>
  void Reflect(V& v) {
    ReflectAnimation(v);
  }

 protected:
  void OnFrameChange() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace Tavi
