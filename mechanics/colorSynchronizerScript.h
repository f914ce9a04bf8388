#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

/// Paints its renderer in the base colour of the hexagon layer it belongs to: each time it is
/// enabled it draws with a fresh copy of copyMaterial in the layer's StartColor, with a random
/// alpha between 0 and 255.
class colorSynchronizerScript : public engine::Component {
  HR_COMPONENT(colorSynchronizerScript)

  /// Template of the material this component paints with.
  engine::Ref<engine::Material> copyMaterial;
  /// This component's own copy of copyMaterial, made when enabled.
  engine::Ref<engine::Material> tileMaterial;
  /// The colour given to tileMaterial: the layer's red, green and blue; alpha from 0 to 255.
  engine::Color normalColor;

  template <class V>
  void Reflect(V& v) {
    v("copyMaterial", copyMaterial);
  }

  /// Makes tileMaterial, colours it and gives it to the renderer on this object. A missing
  /// copyMaterial or renderer is a content error.
  void OnEnable() override;
};
