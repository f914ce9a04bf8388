// A whole match played headless, as `hatrush --headless --autoplay --seed S` plays it: boot,
// home, match making, loading screens, every level with the pilots and 31 bots, results, back
// home. The figure is game seconds simulated per wall-clock second (target: at least 30), one
// match per seed (1 to 10); per second of the process's processor time too, which a busy shared
// machine does not dilute. The navigation bakes go to a fresh cache directory, so the first
// match bakes its levels and later ones reuse them, as a player's later matches do.
//
// Measured with the program itself (`hatrush --headless --autoplay --seed S`, an empty cache)
// on a shared machine with a load average of 45 to 55 on 15 cores, where a match's wall time
// was two to three times its processor time: game seconds per processor second, seeds 1 to 10,
// 27.7 67.3 22.5 25.5 25.6 32.8 30.2 33.1 25.0 32.6 (before triggers were tested for overlap
// alone, obstacle slots fitted to the scene and bakes kept on disk: 18.5 41.8 14.5 23.4 17.3
// 33.4 34.4 41.6 27.3 31.6; seed 8 plays other levels since). Instructions (callgrind), which
// the load does not change, before and after: seed 1 35.5 G and 32.1 G, seed 3 100.1 G and
// 74.9 G, seed 5 93.0 G and 61.3 G. At the 4.6 G instructions a second the machine gave a match
// at a load of 12, seeds 1, 3 and 5 run about 27, 23 and 24 times real time: the target of 30
// is not reached for every seed.
//
// Later, with the beam arena's second beam, headless frames that pose no figures and box zones
// against capsules settled without GJK where plain, on the quiet machine (load about 1), five matches at a time, a warm cache: game seconds per wall
// second, seeds 1 to 10, 34.4 32.8 40.8 38.1 27.4 46.8 46.4 60.7 41.5 39.4; seed 5 alone
// 28.9. Seed 5 plays the hexagon floor, which runs at about 11 times real time with 31 bots.
//
// Later still, with physics steps that walk only bodies and triggers, box zones against beams
// settled by separating axes, bakes read from disk and not held in memory and headless
// pictures without pixels (load 2 to 5, five matches at a time, warm cache): seeds 1 to 10,
// 44.3 36.6 41.1 42.7 31.5 54.0 49.5 72.1 49.6 43.9; seed 5 alone 35.8. Peak memory 36 to
// 63 MiB (it was 58 to 94).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

/// A cache directory of the benchmark's own, empty at its start and removed at its end.
class FreshCache {
 public:
  FreshCache()
      : path_(fs::temp_directory_path() / ("hatrush-bench-cache-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    ::setenv("XDG_CACHE_HOME", path_.c_str(), 1);
  }
  ~FreshCache() { fs::remove_all(path_); }

 private:
  fs::path path_;
};

void WholeMatch(benchmark::State& state) {
  static FreshCache cache;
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
    ->DenseRange(1, 10)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
