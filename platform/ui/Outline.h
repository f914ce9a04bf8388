#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// An outline around the graphic (image or label) on the same object, drawn behind it: a
/// rounded ring around an image, a contour around text. Enable or disable it to show or hide it.
class Outline : public Component {
  HR_COMPONENT(Outline)
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  /// Thickness in canvas units, across (x) and along (y).
  Vec2 effectDistance{1.0f, -1.0f};

  template <class V>
  void Reflect(V& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
  }
};

}  // namespace engine
