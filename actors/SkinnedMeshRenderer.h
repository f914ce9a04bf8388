#pragma once

#include "platform/render/MeshRenderer.h"

/// A coloured part of a character model (torso, head, arms, legs): drawn like any mesh
/// renderer, it is one of the parts that a bot's colours and the dyes paint. The model's other
/// pieces (eyes, hats) are plain mesh renderers and keep their colours.
class SkinnedMeshRenderer : public engine::MeshRenderer {
  HR_COMPONENT(SkinnedMeshRenderer)

  template <class V>
  void Reflect(V& v) {
    ReflectRenderer(v);
  }
};
