/*
 * Reports progress before advancing it: with a duration of 1 s and steps of 0.25 s, action gets 0,
 * 0.25, 0.5 and 0.75, and the fourth call ends the wait.
 */
#include "foundation/WhileLoop.h"

#include <algorithm>
#include <cfloat>

#include "platform/core/Time.h"

namespace Tavi::YieldInstruction {

WhileLoop::WhileLoop(float duration, std::function<void(float)> action)
    : duration(duration), action(std::move(action)) {}

bool WhileLoop::KeepWaiting() {
  if (action) action(t);
  // The lower limit prevents a division by zero.
  t += engine::Time::deltaTime() / std::clamp(duration, 0.001f, FLT_MAX);
  return t < 1.0f;
}

}  // namespace Tavi::YieldInstruction
