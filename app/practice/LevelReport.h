#pragma once

#include <cstdio>
#include <string>

#include "platform/core/Ref.h"

class RuleManager;

namespace app {

/// Watches the level controller of the loaded level and writes one line when the level's
/// outcome is decided:
/// "level Level_0 finished: outcome=win place=7 qualified=25/25 eliminated=0/7 time=83.2s"
/// (place is the player's startRank, the counters stand against their quotas, time counts the
/// game seconds since the contestants were let go).
class LevelReport {
 public:
  /// What the last line told.
  struct Outcome {
    std::string scene;
    bool win = false;
    /// Game seconds from the contestants' release to the outcome.
    double seconds = 0.0;
  };

  explicit LevelReport(std::FILE* out) : out_(out) {}
  /// Call after every frame; true in the frame the line was written.
  bool AfterFrame();
  /// The outcome of the last line written (valid once AfterFrame returned true).
  const Outcome& last() const { return last_; }

 private:
  std::FILE* out_;
  engine::Ref<RuleManager> watched_;
  bool started_ = false;
  double startTime_ = 0.0;
  bool reported_ = false;
  Outcome last_;
};

}  // namespace app
