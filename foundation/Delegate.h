#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Tavi {

/// The delayed calls every part of the game goes through. Each starts a routine on behaviour, so
/// the call never happens once behaviour's object is inactive or destroyed; absent callbacks are
/// skipped.
class Delegate {
 public:
  /// Calls callback after time seconds of real time (runs on while the time scale is 0); at the
  /// earliest in the next frame, never inside this call.
  static engine::RoutineHandle Schedule(engine::Component* behaviour, float time,
                                        std::function<void()> callback);
  /// The same in seconds of scaled game time (frozen while the time scale is 0).
  static engine::RoutineHandle ScheduleScaled(engine::Component* behaviour, float time,
                                              std::function<void()> callback);
  /// Waits, a frame at a time, while predicate (the still-busy test) holds; then calls onQueue
  /// (inside this call if predicate is false at once), waits t scaled seconds and calls callback.
  static engine::RoutineHandle QueueSchedule(engine::Component* behaviour, float t,
                                             std::function<void()> callback,
                                             std::function<void()> onQueue,
                                             std::function<bool()> predicate);

  static engine::Routine ISchedule(float time, std::function<void()> callback);
  static engine::Routine IScheduleScaled(float time, std::function<void()> callback);
  static engine::Routine IQueueSchedule(float t, std::function<void()> callback,
                                        std::function<void()> onQueue,
                                        std::function<bool()> predicate);
};

}  // namespace Tavi
