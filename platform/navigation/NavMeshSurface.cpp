#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

HR_REGISTER_COMPONENT(NavMeshSurface, "NavMeshSurface")

// The navigation system must exist when the scene finishes loading, so that it bakes.
void NavMeshSurface::OnEnable() {
  gameObject()->world()->GetSystem<NavigationWorld>();
}

}  // namespace engine
