// The second race course in full swing: a frame of Level_1 with the player and 31 bots among
// the spike traps, log chutes, turning panels, cannons and the pipe bridge (game logic, agents,
// physics and the null renderer together), timed over ten seconds of the race after the start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/practice/PracticeMatch.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/services/DataDirectory.h"

namespace {

namespace fs = std::filesystem;

void BM_SecondCourseFrameWith32Contestants(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("hatrush-bench-" + std::to_string(::getpid()));
  fs::create_directories(data);
  engine::DataDirectory::Set(data);
  {
    engine::World::Settings s;
    s.assetsDir = fs::path(HATRUSH_SOURCE_DIR) / "assets";
    engine::World world(s);
    world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(s.assetsDir));
    std::string error;
    if (!app::FillPracticeMatch(31, 1, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    world.LoadSceneNow("Level_1");
    world.RunFrames(60 * 12);  // the count-down and the first seconds: everyone among obstacles
    for (auto _ : state)
      world.Frame();
  }
  engine::DataDirectory::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_SecondCourseFrameWith32Contestants)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
