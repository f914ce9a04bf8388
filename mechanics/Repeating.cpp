/*
 * Sleeps until an absolute due time before each call, so a late wake-up shortens the next wait.
 */
#include "mechanics/Repeating.h"

#include "platform/core/Time.h"

engine::Routine Repeating(float firstDelay, float period, std::function<void()> call) {
  double due = engine::Time::time() + firstDelay;
  for (;;) {
    co_await engine::WaitSeconds{due - engine::Time::time()};
    call();
    if (period <= 0.0f) co_return;
    due += period;
  }
}
