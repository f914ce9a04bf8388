#pragma once

#include "platform/core/Component.h"

/// Holds an obstacle still through the count-down: the components of its object that the scene
/// leaves switched off are switched on once the level lets the contestants go. Used for
/// machinery that would otherwise sweep the start places before "GO".
class StartWithLevel : public engine::Component {
  HR_COMPONENT(StartWithLevel)

  void Update() override;

 private:
  bool started_ = false;
};
