/*
 * Keeps a material's shader pointer and shader name in step: the constructors and set_shader write
 * both, while Reflect reads only the name, so ApplyShaderName has to follow it.
 */
#include "platform/render/Material.h"

#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"

namespace engine {

Material::Material() : Material(Shader::Find("Standard")) {}

Material::Material(const Shader* shader) : shader_(shader) {
  if (!shader_) shader_ = Shader::Find("Standard");
  shaderName_ = shader_->name();
}

Material* Material::Create(const Shader* shader) {
  return World::Current().GetSystem<MaterialLibrary>().Create(Material(shader));
}

Material* Material::Create(const Material& source) {
  return World::Current().GetSystem<MaterialLibrary>().Create(source);
}

void Material::set_shader(const Shader* shader) {
  if (!shader) return;
  shader_ = shader;
  shaderName_ = shader->name();
}

// On an unknown name the previous shader stays in use, while shaderName_ keeps the name that
// failed.
bool Material::ApplyShaderName() {
  const Shader* s = Shader::Find(shaderName_);
  if (!s) return false;
  shader_ = s;
  return true;
}

}  // namespace engine
