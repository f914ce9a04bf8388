#pragma once

#include "platform/core/Math.h"

/// One dye of the player's clothing.
struct DyeData {
  engine::Color color;

  template <class V>
  void Reflect(V& v) {
    v("color", color);
  }
};
