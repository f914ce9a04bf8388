#pragma once

#include "platform/core/Component.h"

/// A level author's tool: gives the first mesh renderer at or below its object a fresh shared
/// material of its own, so that recolouring it leaves every other renderer alone.
class MaterialInstance : public engine::Component {
  HR_COMPONENT(MaterialInstance)

  /// The renderer's new material: white, "Standard" shader, owned by the loaded scene.
  void CreateNewMat();
};
