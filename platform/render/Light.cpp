/*
 * Adds a light to the render system while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/RenderSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(Light, "Light")

void Light::OnEnable() {
  gameObject()->world()->GetSystem<RenderSystem>().Add(this);
}

void Light::OnDisable() {
  // The lookup may give null; then there is no list to leave.
  if (auto* system = gameObject()->world()->FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
