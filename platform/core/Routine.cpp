#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace engine {

using Awaiter = Routine::promise_type::Awaiter;
using Kind = RoutineWait::Kind;

namespace {
Awaiter Make(Kind kind) {
  Awaiter a;
  a.next.kind = kind;
  a.next.frame = Time::frameCount();
  return a;
}
}  // namespace

Awaiter Routine::promise_type::await_transform(NextFrame) { return Make(Kind::NextFrame); }

Awaiter Routine::promise_type::await_transform(EndOfFrame) { return Make(Kind::EndOfFrame); }

Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  Awaiter a = Make(Kind::ScaledUntil);
  a.next.until = Time::time() + w.seconds;
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  Awaiter a = Make(Kind::RealUntil);
  a.next.until = Time::unscaledTime() + w.seconds;
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  Awaiter a = Make(Kind::Condition);
  a.next.keepWaiting = [c = std::move(w.condition)] { return !c(); };
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  Awaiter a = Make(Kind::Condition);
  a.next.keepWaiting = std::move(w.condition);
  return a;
}

Awaiter Routine::promise_type::await_transform(WaitCustom w) {
  Awaiter a = Make(Kind::Custom);
  // A custom wait is asked at once; one that is already done does not cost a frame.
  a.ready = !w.wait || !w.wait->KeepWaiting();
  a.next.custom = std::move(w.wait);
  return a;
}

Awaiter Routine::promise_type::await_transform(Routine child) {
  Awaiter a = Make(Kind::Child);
  Handle h = child.Release();
  a.ready = !h;
  a.next.child = h;
  return a;
}

}  // namespace engine
