#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {

/// What a renderer paints its mesh with: a shader, a main colour and an optional texture placed
/// by offset and scale. Materials from assets/materials are shared by every renderer that names
/// them; changing one changes them all. A renderer's material() is its own copy.
class Material : public Object {
 public:
  /// A white "Standard" material.
  Material();
  explicit Material(const Shader* shader);
  /// A copy with the same shader and values (and the same texture).
  Material(const Material& other) = default;

  /// A new material owned by the loaded scene (freed when the next scene loads).
  static Material* Create(const Shader* shader);
  /// A copy of source owned by the loaded scene (freed when the next scene loads).
  static Material* Create(const Material& source);

  const Shader* shader() const { return shader_; }
  /// A null shader keeps the current one.
  void set_shader(const Shader* shader);

  /// Main colour (sRGB, alpha used only when transparent).
  Color color;
  /// Picture multiplied with the colour; none means plain colour.
  Ref<Texture> mainTexture;
  /// Texture coordinates are uv * mainTextureScale + mainTextureOffset (in texture widths).
  Vec2 mainTextureOffset{0.0f, 0.0f};
  Vec2 mainTextureScale{1.0f, 1.0f};
  /// 0 matte to 1 glossy: the strength and tightness of the sun's highlight.
  float smoothness = 0.15f;
  /// Blended with what is behind it by colour alpha times texture alpha; drawn after the opaque
  /// objects, farthest first.
  bool transparent = false;

  /// Fields of a material asset; the shader goes by name.
  template <class V>
  void Reflect(V& v) {
    v("shader", shaderName_);
    v("color", color);
    v("mainTexture", mainTexture);
    v("mainTextureOffset", mainTextureOffset);
    v("mainTextureScale", mainTextureScale);
    v("smoothness", smoothness);
    v("transparent", transparent);
  }
  /// After Reflect read a shader name: false if no shader has that name.
  bool ApplyShaderName();

 private:
  const Shader* shader_ = nullptr;
  std::string shaderName_ = "Standard";
};

}  // namespace engine
