#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// A wait object polled once per frame (after the frame's Update calls) until KeepWaiting
/// returns false. It is also asked once at the moment it is awaited.
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool KeepWaiting() = 0;
};

// What a routine can wait for. Every wait except a custom one that is already done resumes at
// the earliest in the next frame.
struct NextFrame {};
struct EndOfFrame {};
/// Seconds of scaled game time (frozen while the time scale is 0).
struct WaitSeconds {
  double seconds;
};
/// Seconds of real time (runs on while the time scale is 0).
struct WaitRealSeconds {
  double seconds;
};
// The waits that hold resources have constructors on purpose: g++ 12 destroys the members of
// an aggregate temporary in a co_await expression twice.
/// Resumes in the first frame (after this one) in which condition returns true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
/// Resumes in the first frame (after this one) in which condition returns false.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
/// Waits on a custom wait object, which the routine then owns.
struct WaitCustom {
  explicit WaitCustom(std::unique_ptr<CustomWait> w) : wait(std::move(w)) {}
  std::unique_ptr<CustomWait> wait;
};

class Routine;

/// The wait a suspended routine is in.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Condition, Custom, Child };
  Kind kind = Kind::None;
  double until = 0.0;
  uint64_t frame = 0;
  std::function<bool()> keepWaiting;
  std::unique_ptr<CustomWait> custom;
  std::coroutine_handle<> child;
};

/// A routine is a C++20 coroutine returning Routine: `Routine Blink() { co_await WaitSeconds{1}; }`.
/// It does nothing until started on a component (Component::StartRoutine). A routine may
/// co_await another routine, which then runs to its end before the caller goes on.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    /// await_transform stores the wait in the promise itself and hands back this trivial
    /// awaiter (g++ 12 mishandles awaiters with members that need destruction).
    struct Awaiter {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<promise_type>) const noexcept {}
      void await_resume() const noexcept {}
    };

    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitUntil&& w);
    Awaiter await_transform(WaitWhile&& w);
    Awaiter await_transform(WaitCustom&& w);
    Awaiter await_transform(Routine&& child);

   private:
    Awaiter Set(RoutineWait::Kind kind);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine frame over to the caller, who must destroy it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// Names a started routine; empty when nothing was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
