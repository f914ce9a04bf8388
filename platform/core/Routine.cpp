/*
 * Turns each co_await in a routine into a RoutineWait stored in its promise, which the scheduler
 * reads once the routine is suspended. Set must run first in each overload: it clears the previous
 * wait and stamps the current frame, and the overload then fills in its own fields.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace engine {

using Awaiter = Routine::promise_type::Awaiter;
using Kind = RoutineWait::Kind;

Awaiter Routine::promise_type::Set(Kind kind) {
  // Also destroys the condition or custom wait left from the previous co_await.
  wait = RoutineWait{};
  wait.kind = kind;
  wait.frame = Time::frameCount();
  return Awaiter{};
}

Awaiter Routine::promise_type::await_transform(NextFrame) { return Set(Kind::NextFrame); }

Awaiter Routine::promise_type::await_transform(EndOfFrame) { return Set(Kind::EndOfFrame); }

Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  Awaiter a = Set(Kind::ScaledUntil);
  wait.until = Time::time() + w.seconds;
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  Awaiter a = Set(Kind::RealUntil);
  wait.until = Time::unscaledTime() + w.seconds;
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitUntil&& w) {
  Awaiter a = Set(Kind::Condition);
  // Inverted so that WaitUntil and WaitWhile share the one keepWaiting test.
  wait.keepWaiting = [c = std::move(w.condition)] { return !c(); };
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitWhile&& w) {
  Awaiter a = Set(Kind::Condition);
  wait.keepWaiting = std::move(w.condition);
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitCustom&& w) {
  Awaiter a = Set(Kind::Custom);
  // A custom wait is asked at once; one that is already done does not cost a frame.
  a.ready = !w.wait || !w.wait->KeepWaiting();
  // Moved after the poll above, because the move leaves w.wait null.
  wait.custom = std::move(w.wait);
  return a;
}

Awaiter Routine::promise_type::await_transform(Routine&& child) {
  Awaiter a = Set(Kind::Child);
  // The frame now belongs to whoever takes wait.child; an empty child is ready at once and the
  // caller goes on without suspending.
  Handle h = child.Release();
  a.ready = !h;
  wait.child = h;
  return a;
}

}  // namespace engine
