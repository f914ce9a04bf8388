/*
 * Keeps enabled settings listed with the world's render system, whose lighting reads the one
 * listed longest.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/RenderSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(RenderSettings, "RenderSettings")

void RenderSettings::OnEnable() {
  gameObject()->world()->GetSystem<RenderSystem>().Add(this);
}

void RenderSettings::OnDisable() {
  // Without a render system there is no list to leave.
  if (auto* system = gameObject()->world()->FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
