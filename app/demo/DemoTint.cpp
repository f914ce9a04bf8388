/*
 * Recolours, once on Awake, the renderers under its object that share the template material; with
 * no material set it changes nothing.
 */
#include "app/demo/DemoTint.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace app {

HR_REGISTER_COMPONENT(DemoTint, "DemoTint")

void DemoTint::Awake() {
  for (engine::MeshRenderer* r :
       gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (material && r->sharedMaterial() == material.get()) r->material()->color = color;
  }
}

}  // namespace app
