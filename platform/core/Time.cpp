/*
 * Answers clock queries from the current World's TimeState; inside a fixed step, deltaTime and
 * time switch to the fixed step's values, so the same gameplay code works in both kinds of update.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/World.h"

namespace engine {

namespace {
TimeState& State() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return State().unscaledTime; }
float Time::timeScale() { return State().timeScale; }
void Time::set_timeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// The floor keeps the step positive, since World::RunFixedSteps subtracts it until the accumulator
// runs out.
void Time::set_fixedDeltaTime(float step) { State().fixedDeltaTime = std::max(0.0001f, step); }
uint64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedStep() { return State().inFixedStep; }

}  // namespace engine
