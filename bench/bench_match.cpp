// A whole match played headless, as `hatrush --headless --autoplay --seed S` plays it: boot,
// home, match making, loading screens, every level with the pilots and 31 bots, results, back
// home. The figure is game seconds simulated per wall-clock second (target: at least 30), one
// match per seed (1 to 3); per second of the process's processor time too, which a busy shared
// machine does not dilute.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

namespace fs = std::filesystem;

/// Sends standard output to /dev/null while it lives (the game's level and match lines).
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

void WholeMatch(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  long frames = 0;
  const auto seed = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const fs::path data =
        fs::temp_directory_path() / ("hatrush-bench-match-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::vector<std::string> args = {
        "--headless",  "--autoplay",  "--seed",   std::to_string(seed),
        "--data-dir",  data.string(), "--assets", std::string(HATRUSH_SOURCE_DIR) + "/assets",
        "--log-level", "off"};
    app::RunStats stats;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    int status = 0;
    {
      QuietStdout quiet;
      status = app::RunGame(args, &stats);
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    fs::remove_all(data);
    if (status != 0) {
      state.SkipWithError(("the match ended with status " + std::to_string(status)).c_str());
      return;
    }
    gameSeconds += stats.gameSeconds;
    frames += stats.frames;
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
  state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["frames_per_match"] =
      static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeMatch)
    ->ArgName("seed")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
