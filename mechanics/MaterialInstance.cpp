/*
 * Creates a new material on each call, so settings of the renderer's previous one are not carried
 * over; without a renderer nothing is created.
 */
#include "mechanics/MaterialInstance.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

HR_REGISTER_COMPONENT(MaterialInstance, "MaterialInstance")

void MaterialInstance::CreateNewMat() {
  engine::MeshRenderer* renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>();
  if (!renderer) return;
  renderer->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Standard")));
}
