#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Canvas;
}

/// Holds a world-space canvas (a label over a contestant) at one fixed world rotation whatever
/// the object carrying it does, so the label does not spin with the contestant.
class UILookRotation : public engine::Component {
  HR_COMPONENT(UILookRotation)

  /// Euler angles of the rotation kept, in degrees.
  engine::Vec3 look{20.0f, 0.0f, 0.0f};
  /// The canvas on this object or an ancestor.
  engine::Ref<engine::Canvas> c;
  /// The rotation made from look.
  engine::Quat euler{1.0f, 0.0f, 0.0f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("look", look);
  }

  void Start() override;
  void LateUpdate() override;
};
