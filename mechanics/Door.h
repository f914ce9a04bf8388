#pragma once

#include <vector>

#include "platform/core/Component.h"

class Stable;

/// One door of a door row: its panels are the Stable components below it.
class Door : public engine::Component {
  HR_COMPONENT(Door)

  template <class V>
  void Reflect(V&) {}

  /// The panels among the door's descendants (looked up on each use).
  std::vector<Stable*> stables() const;
  /// Makes every panel of the door solid (true) or breakable (false).
  void SetBlock(bool isBlock);
};
