#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace engine {

/// Base of the components that draw something with a material. The material is shared by
/// default (sharedMaterial: changing it changes every renderer that uses it); material() gives
/// this renderer its own copy on first access, and from then on that copy.
/// Disabling the component hides what it draws.
class Renderer : public Component {
 public:
  Renderer() = default;
  /// A copy draws with the same shared material; a copy of a renderer that had its own material
  /// gets its own copy of that material.
  Renderer(const Renderer& other);
  ~Renderer() override;

  /// The material drawn with (this renderer's own copy once material() has made one); the
  /// world's white default when none is set.
  Material* sharedMaterial() const;
  /// Draws with m, shared; any own copy made earlier is no longer used.
  void set_sharedMaterial(Material* m);
  /// This renderer's own material: on first access (or after a new shared material) a copy of
  /// the shared material that no other renderer uses. Changing it changes this renderer only.
  Material* material();
  /// Makes m this renderer's material as it is (no copy is made, m is not owned).
  void set_material(Material* m);
  /// True once material() has made (or set_material given) this renderer's own material.
  bool hasOwnMaterial() const { return ownsCurrent_; }

  bool castShadows = true;
  bool receiveShadows = true;

 protected:
  template <class V>
  void ReflectRenderer(V& v) {
    v("sharedMaterial", material_);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
  }

 private:
  Ref<Material> material_;
  std::unique_ptr<Material> ownCopy_;
  bool ownsCurrent_ = false;
};

}  // namespace engine
