#pragma once

#include <string>
#include <vector>

namespace app {

/// What a run of the game went through (benchmarks).
struct RunStats {
  /// Game seconds on the clock at the end of the run.
  double gameSeconds = 0.0;
  long frames = 0;
};

/// Runs the hatrush program with its arguments (without the program name) and returns the exit
/// status: 0 done, 2 bad command line or unknown scene, 3 bad game content, 4 no window could be
/// opened or the screenshot could not be written. A play run fills stats if given.
int RunGame(const std::vector<std::string>& args, RunStats* stats = nullptr);

}  // namespace app
