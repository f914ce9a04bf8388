#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// A shadow under the graphic (label or image) on the same object, drawn behind it and its
/// outline: a copy in the effect colour moved by the effect distance; text shadows fade over
/// softness. Enable or disable it to show or hide it.
class Shadow : public Component {
  HR_COMPONENT(Shadow)
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  /// Offset in canvas units, right (x) and up (y).
  Vec2 effectDistance{1.0f, -1.0f};
  /// Canvas units over which the edge of a text shadow fades (0: sharp).
  float softness = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
    v("softness", softness);
  }
};

}  // namespace engine
