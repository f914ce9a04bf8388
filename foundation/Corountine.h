#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Tavi {

/// Starting a routine by hand.
class Corountine {
 public:
  /// Starts enumerator on behaviour (its first step runs now) and returns its handle.
  static engine::RoutineHandle Invoke(engine::Routine enumerator, engine::Component* behaviour) {
    return behaviour->StartRoutine(std::move(enumerator));
  }
};

}  // namespace Tavi
