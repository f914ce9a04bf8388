/*
 * Hands out two shared constant shaders by exact name, built at the first lookup and kept until
 * the program exits.
 */
#include "platform/render/Shader.h"

namespace engine {

Shader::Shader(std::string name, bool lit) : lit_(lit) {
  set_name(std::move(name));
}

const Shader* Shader::Find(std::string_view name) {
  static const Shader standard("Standard", true);
  static const Shader unlit("Unlit", false);
  if (name == standard.name()) return &standard;
  if (name == unlit.name()) return &unlit;
  return nullptr;
}

}  // namespace engine
