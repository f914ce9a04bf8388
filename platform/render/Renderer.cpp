/*
 * Tracks which material a renderer draws with: material_ points at the current one, ownCopy_ holds
 * the storage of a copy made here, and ownsCurrent_ tells material() that it can hand out the
 * current one as it is.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      material_(other.material_),
      ownsCurrent_(other.ownsCurrent_) {
  // ownsCurrent_ is also true for a material given through set_material, which is not held here,
  // so a new copy is made only when the other draws with its ownCopy_.
  if (other.ownCopy_ && other.ownsCurrent_ && other.material_.get() == other.ownCopy_.get()) {
    ownCopy_ = std::make_unique<Material>(*other.ownCopy_);
    material_ = ownCopy_.get();
  }
}

Renderer::~Renderer() = default;

Material* Renderer::sharedMaterial() const {
  if (Material* m = material_.get()) return m;
  World* world = gameObject() ? gameObject()->world() : World::TryCurrent();
  return world ? world->GetSystem<MaterialLibrary>().defaultMaterial() : nullptr;
}

void Renderer::set_sharedMaterial(Material* m) {
  material_ = m;
  ownsCurrent_ = false;
}

Material* Renderer::material() {
  if (ownsCurrent_ && material_) return material_.get();
  Material* source = sharedMaterial();
  auto copy = source ? std::make_unique<Material>(*source) : std::make_unique<Material>();
  copy->set_name((source ? source->name() : std::string("Default")) + " (Instance)");
  // Replacing ownCopy_ frees any earlier copy, which source may still point at, so copying and
  // naming come first.
  ownCopy_ = std::move(copy);
  material_ = ownCopy_.get();
  ownsCurrent_ = true;
  return ownCopy_.get();
}

void Renderer::set_material(Material* m) {
  material_ = m;
  ownsCurrent_ = m != nullptr;
}

}  // namespace engine
