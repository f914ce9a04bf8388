#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

/// Runs the routines of every component: resumes each once its wait is over, in the frame
/// phase the wait belongs to, and destroys the frames of routines that end or are stopped.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the first step now; keeps the routine if it has not finished.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  /// Resumes routines waiting for a frame, seconds or a condition (after Update).
  void RunFramePhase();
  /// Resumes routines waiting for the end of the frame (after rendering).
  void RunEndOfFramePhase();
  /// Destroys every routine (world shutdown).
  void Clear();

 private:
  struct Running {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;
    bool active = false;  // currently executing a step
    bool stopped = false;
  };
  bool IsReady(const RoutineWait& wait, bool endOfFramePhase) const;
  void Step(Running& r);
  void DestroyFrames(Running& r);
  void Compact();
  void RunPhase(bool endOfFrame);

  std::vector<std::unique_ptr<Running>> routines_;
  uint64_t nextId_ = 1;
  bool needsCompact_ = false;
};

}  // namespace engine
