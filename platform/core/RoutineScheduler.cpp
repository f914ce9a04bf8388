/*
 * Keeps each started routine as a stack of coroutine frames, with the innermost awaited child on
 * top, and resumes the top one when its wait is over. Start runs the first step at once; later
 * RunPhase picks the routines that are ready in the current phase, and Step carries each to its
 * next wait. Routines that end or are stopped stay in the list until Compact runs at the end of a
 * phase, so Start and Stop can be called from inside a step.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// Waits are compared with a small tolerance: a virtual-clock frame time such as 1/60 s does not
// add up exactly in binary, and a one-second wait must end after 60 such frames, not 61.
constexpr double kTimeEpsilon = 1e-7;

Routine::Handle AsRoutine(std::coroutine_handle<> h) {
  // The cast holds because await_transform stores only Routine frames in wait.child.
  return Routine::Handle::from_address(h.address());
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

// routine must hold a frame, since Step resumes it immediately. The returned handle may name a
// routine that has already ended, and an exception from the first step reaches the caller.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto r = std::make_unique<Running>();
  r->id = nextId_++;
  r->owner = owner;
  r->stack.push_back(routine.Release());
  // The entry lives on the heap, so this reference survives a reallocation of routines_ when the
  // first step starts other routines.
  Running& ref = *r;
  routines_.push_back(std::move(r));
  Step(ref);
  if (ref.stack.empty()) needsCompact_ = true;
  return RoutineHandle{ref.id};
}

void RoutineScheduler::DestroyFrames(Running& r) {
  // Innermost first: a child's frame never outlives the caller that awaits it.
  while (!r.stack.empty()) {
    r.stack.back().destroy();
    r.stack.pop_back();
  }
}

void RoutineScheduler::Step(Running& r) {
  r.active = true;
  while (!r.stack.empty() && !r.stopped) {
    Routine::Handle top = r.stack.back();
    top.resume();
    auto& promise = top.promise();
    if (promise.error) {
      // Copied first, because the promise dies with its frame in DestroyFrames. An error in a
      // child ends the whole stack; its callers are not resumed.
      std::exception_ptr error = promise.error;
      r.active = false;
      r.stopped = true;
      DestroyFrames(r);
      needsCompact_ = true;
      std::rethrow_exception(error);
    }
    if (top.done()) {
      top.destroy();
      // With caller A and child B on the stack, B's end leaves A on top, and the loop resumes it
      // in the same step.
      r.stack.pop_back();
      continue;  // resume the caller at once
    }
    if (promise.wait.kind == RoutineWait::Kind::Child) {
      r.stack.push_back(AsRoutine(promise.wait.child));
      promise.wait.child = {};
      continue;  // the child's first step runs now
    }
    break;
  }
  r.active = false;
  // Carries out a Stop that arrived while the routine was running.
  if (r.stopped) DestroyFrames(r);
  if (r.stack.empty()) needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& r : routines_) {
    if (r->id != handle.id || r->stopped) continue;
    r->stopped = true;
    // A running coroutine cannot be destroyed, so a routine that stops itself is just marked here
    // and Step frees its frames once it suspends.
    if (!r->active) DestroyFrames(*r);
    needsCompact_ = true;
  }
}

void RoutineScheduler::StopAll(Component* owner) {
  for (auto& r : routines_) {
    if (r->owner != owner || r->stopped) continue;
    r->stopped = true;
    if (!r->active) DestroyFrames(*r);
    needsCompact_ = true;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& r : routines_) {
    if (r->id == handle.id) return !r->stopped && !r->stack.empty();
  }
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& r : routines_) n += (!r->stopped && !r->stack.empty()) ? 1 : 0;
  return n;
}

bool RoutineScheduler::IsReady(const RoutineWait& wait, bool endOfFramePhase) const {
  using Kind = RoutineWait::Kind;
  // There is no frame check here, so a wait begun earlier in the frame is over in that frame's end
  // phase.
  if (wait.kind == Kind::EndOfFrame) return endOfFramePhase;
  if (endOfFramePhase) return false;
  // A wait begun in this frame is not over before the next; RunPhase makes the same test for
  // custom waits.
  if (Time::frameCount() <= wait.frame && wait.kind != Kind::Custom) return false;
  switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame:
      return true;
    case Kind::ScaledUntil:
      return Time::time() + kTimeEpsilon >= wait.until;
    case Kind::RealUntil:
      return Time::unscaledTime() + kTimeEpsilon >= wait.until;
    case Kind::Condition:
      return !wait.keepWaiting();
    case Kind::Custom:
      return !wait.custom || !wait.custom->KeepWaiting();
    case Kind::Child:
    case Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::RunPhase(bool endOfFrame) {
  // Routines started during this pass already ran their first step; they wait for the next.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed rather than iterated, since a step may append to routines_ and reallocate it.
    Running& r = *routines_[i];
    if (r.stopped || r.stack.empty()) continue;
    const RoutineWait& wait = r.stack.back().promise().wait;
    // The wait was already asked when it was awaited, so this prevents a second poll in the same
    // frame.
    if (wait.kind == RoutineWait::Kind::Custom && Time::frameCount() <= wait.frame) continue;
    if (!IsReady(wait, endOfFrame)) continue;
    Step(r);
  }
  Compact();
}

void RoutineScheduler::RunFramePhase() { RunPhase(false); }
void RoutineScheduler::RunEndOfFramePhase() { RunPhase(true); }

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<Running>& r) {
                                   // An active entry stays because a Step further up the call
                                   // stack still refers to it.
                                   return !r->active && (r->stopped || r->stack.empty());
                                 }),
                  routines_.end());
}

void RoutineScheduler::Clear() {
  for (auto& r : routines_) DestroyFrames(*r);
  routines_.clear();
}

}  // namespace engine
