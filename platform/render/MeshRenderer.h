#pragma once

#include "platform/render/Renderer.h"

namespace engine {

class MeshFilter;

/// Draws the mesh of the MeshFilter on the same object with its material, lit by the scene's
/// sun and sky. Renderers that draw the same mesh with the same texture are drawn together in
/// one instanced call, whatever their colours.
class MeshRenderer : public Renderer {
  HR_COMPONENT(MeshRenderer)
  template <class V>
  void Reflect(V& v) {
    ReflectRenderer(v);
  }

  void OnEnable() override;
  void OnDisable() override;
  /// The filter on the same object (null if it has none).
  MeshFilter* filter() const;

 private:
  /// The filter found last: the renderer system asks every frame for thousands of renderers,
  /// and a walk of the object's components each time is a good share of a frame. A copy of the
  /// renderer (on a copy of the object) starts empty and finds its own object's filter.
  struct FoundFilter {
    FoundFilter() = default;
    FoundFilter(const FoundFilter&) {}
    FoundFilter& operator=(const FoundFilter&) {
      ref.reset();
      return *this;
    }
    Ref<MeshFilter> ref;
  };
  mutable FoundFilter filter_;
};

}  // namespace engine
