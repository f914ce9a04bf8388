#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace app {

/// Paints every renderer below its object that draws with material in color, each on its own
/// copy of the material: one template makes beans of many colours (and still draws them in a
/// few instanced calls).
class DemoTint : public engine::Component {
  HR_COMPONENT(DemoTint)
  engine::Ref<engine::Material> material;
  engine::Color color;

  template <class V>
  void Reflect(V& v) {
    v("material", material);
    v("color", color);
  }
  void Awake() override;
};

}  // namespace app
