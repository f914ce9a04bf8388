#pragma once

#include "platform/core/Component.h"

namespace engine {

/// Marks walkable level geometry: the navmesh is baked from the static colliders (no Rigidbody
/// above them, not triggers) on this object and below it, when the scene has loaded. Colliders
/// outside every surface, and bodies, are not baked; walls below a surface block the way.
class NavMeshSurface : public Component {
  HR_COMPONENT(NavMeshSurface)
  void OnEnable() override;
};

}  // namespace engine
