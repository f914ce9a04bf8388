/*
 * Runs callbacks later by starting routines on a given component. Each starter moves its callbacks
 * into the matching routine and returns the handle. ISchedule waits in real time, the other two in
 * scaled game time.
 */
#include "foundation/Delegate.h"

#include "platform/core/Log.h"

namespace Tavi {

engine::RoutineHandle Delegate::Schedule(engine::Component* behaviour, float time,
                                         std::function<void()> callback) {
  return behaviour->StartRoutine(ISchedule(time, std::move(callback)));
}

engine::RoutineHandle Delegate::ScheduleScaled(engine::Component* behaviour, float time,
                                               std::function<void()> callback) {
  return behaviour->StartRoutine(IScheduleScaled(time, std::move(callback)));
}

engine::RoutineHandle Delegate::QueueSchedule(engine::Component* behaviour, float t,
                                              std::function<void()> callback,
                                              std::function<void()> onQueue,
                                              std::function<bool()> predicate) {
  // A missing predicate is only logged: the routine then counts as not busy and goes straight on
  // to onQueue.
  if (!predicate) {
    engine::Log::Error("QueueSchedule needs a predicate; the queued call waits for nothing");
  }
  return behaviour->StartRoutine(
      IQueueSchedule(t, std::move(callback), std::move(onQueue), std::move(predicate)));
}

// Parameters are taken by value because the routine outlives the call that started it; references
// could dangle after the wait.
engine::Routine Delegate::ISchedule(float time, std::function<void()> callback) {
  co_await engine::WaitRealSeconds{time};
  if (callback) callback();
}

engine::Routine Delegate::IScheduleScaled(float time, std::function<void()> callback) {
  co_await engine::WaitSeconds{time};
  if (callback) callback();
}

engine::Routine Delegate::IQueueSchedule(float t, std::function<void()> callback,
                                         std::function<void()> onQueue,
                                         std::function<bool()> predicate) {
  // Tested before the first suspension and again each frame, so onQueue runs once, in the step
  // where the predicate first turns false. The delay t starts only after onQueue returns.
  while (predicate && predicate())
    co_await engine::NextFrame{};
  if (onQueue) onQueue();
  co_await engine::WaitSeconds{t};
  if (callback) callback();
}

}  // namespace Tavi
