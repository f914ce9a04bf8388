// Peak resident memory of each level played headless, as `hatrush --headless --scene Level_N
// --bots 31` plays it to its end (loading, the count-down, the whole level): the game runs in a
// process of its own (the hatrush program beside this benchmark), so each figure is that
// process's own peak and nothing of the benchmark's. The target is under 80 MiB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path GameProgram() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "hatrush";
}

/// Runs the program with args; its exit status and peak resident memory (KiB), or -1.
int RunMeasured(const std::vector<std::string>& args, long& peakKib) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return -1;
  peakKib = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_LevelPeakResidentHeadless(benchmark::State& state) {
  const std::string scene = "Level_" + std::to_string(state.range(0));
  const fs::path data =
      fs::temp_directory_path() / ("hatrush-bench-memory-" + std::to_string(::getpid()));
  long peakKib = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    const int status =
        RunMeasured({GameProgram().string(), "--headless", "--scene", scene, "--bots", "31",
                     "--seed", "1", "--data-dir", data.string(), "--assets",
                     std::string(HATRUSH_SOURCE_DIR) + "/assets", "--log-level", "off"},
                    peakKib);
    fs::remove_all(data);
    if (status != 0) {
      state.SkipWithError((scene + " ended with status " + std::to_string(status)).c_str());
      return;
    }
  }
  state.counters["peak_rss_mib"] = static_cast<double>(peakKib) / 1024.0;
}
BENCHMARK(BM_LevelPeakResidentHeadless)
    ->ArgName("level")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
