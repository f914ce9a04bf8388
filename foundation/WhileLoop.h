#pragma once

#include <functional>

#include "platform/core/Routine.h"

namespace Tavi::YieldInstruction {

/// A wait that runs for duration scaled seconds and hands action the progress each frame:
/// 0 first, then growing values, each below 1. Await it with engine::WaitCustom.
class WhileLoop : public engine::CustomWait {
 public:
  /// duration in seconds; 0 or less counts as 0.001 s.
  WhileLoop(float duration, std::function<void(float)> action);

  /// Calls action with the progress, advances it by the frame's scaled time step, and keeps
  /// waiting while it is below 1.
  bool KeepWaiting() override;

  float duration;

 private:
  std::function<void(float)> action;
  float t = 0.0f;
};

}  // namespace Tavi::YieldInstruction
