#pragma once

// What the benchmarks that draw through OpenGL, or that run the game over its save files, share:
// a window to draw into (SDL's offscreen driver when there is no display), the timed loop of
// drawn frames, a main that keeps the run's save files in a scratch directory, a world over the
// game's assets with its own scratch directory, the start of a race with a full field of bots,
// and the stopwatch that times the physics step and the agents' update inside measured frames of
// such a race.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/practice/PracticeMatch.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/DataDirectory.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "rules/RuleManager.h"

namespace bench {

/// A window with an OpenGL context, without vsync; without a display it draws off screen.
inline std::unique_ptr<engine::Window> OpenWindow(std::string& error) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  engine::Window::Settings settings;
  settings.vsync = false;
  return engine::Window::Open(settings, error);
}

/// The same, or none with the benchmark marked skipped.
inline std::unique_ptr<engine::Window> OpenWindowOrSkip(benchmark::State& state) {
  std::string error;
  std::unique_ptr<engine::Window> window = OpenWindow(error);
  if (!window) state.SkipWithError(("no OpenGL context: " + error).c_str());
  return window;
}

/// Times frames of world drawn into window, each waited for until the GL work is done, and
/// labels the run with the GL renderer's name.
inline void TimeDrawnFrames(benchmark::State& state, engine::World& world, engine::Window& window) {
  glFinish();
  for (auto _ : state) {
    world.Frame();
    window.Present();
    glFinish();
  }
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

/// Puts the screen back to the portrait size the next run expects once a window has closed.
inline void ResetScreen() {
  engine::Screen::SetSize(540, 960);
}

/// Runs the benchmarks with the save files in a scratch directory named after name, not the
/// player's, and removes it afterwards.
inline int RunInScratchDataDirectory(int argc, char** argv, const std::string& name) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                        ("hatrush-bench-" + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  engine::DataDirectory::Set(scratch);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::DataDirectory::Reset();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return 0;
}

/// A world over the game's assets, reading scenes from their JSON files, with its save files in
/// a throw-away data directory named after name; the directory goes with the world.
class ScratchWorld {
 public:
  explicit ScratchWorld(const std::string& name)
      : data_(std::filesystem::temp_directory_path() /
              ("hatrush-bench-" + name + "-" + std::to_string(getpid()))) {
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
    std::filesystem::create_directories(data_);
    engine::DataDirectory::Set(data_);
    engine::World::Settings settings;
    settings.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
    world_ = std::make_unique<engine::World>(settings);
    world_->SetSceneSource(std::make_unique<engine::JsonSceneSource>(settings.assetsDir));
  }
  ~ScratchWorld() {
    world_.reset();
    engine::DataDirectory::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  ScratchWorld(const ScratchWorld&) = delete;
  ScratchWorld& operator=(const ScratchWorld&) = delete;

  engine::World& world() { return *world_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::World> world_;
};

/// Loads the race scene with a fresh match of 31 bots (the match's first level being level) and
/// runs it to seconds after "GO".
inline void StartRace(engine::World& world, const std::string& scene, int level, int seconds) {
  std::string error;
  app::FillPracticeMatch(31, level, error);
  world.LoadSceneNow(scene);
  world.RunUntil([] { return RuleManager::instance->isGameStarted(); }, 60 * 10);
  world.RunFrames(seconds * 60);
}

/// The time spent in the physics step and in the agents' update, added up over the frames
/// since the watch was put on a world.
struct PhaseStopwatch {
  std::chrono::steady_clock::time_point started;
  double physics = 0.0, agents = 0.0;
};

/// Notes the time when a phase's systems of lower priority are about to run (start) or have
/// run (stop); the pair adds up the time in between.
class PhaseStopwatchSystem : public engine::EngineSystem {
 public:
  PhaseStopwatchSystem(PhaseStopwatch& watch, bool start) : watch_(watch), start_(start) {}
  int priority() const override {
    return start_ ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  void FixedStep(float) override { Mark(watch_.physics); }
  void AfterRoutines() override { Mark(watch_.agents); }

 private:
  void Mark(double& total) {
    if (start_) {
      watch_.started = std::chrono::steady_clock::now();
    } else {
      total +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - watch_.started).count();
    }
  }
  PhaseStopwatch& watch_;
  bool start_;
};
struct PhaseStopwatchStart : PhaseStopwatchSystem {
  explicit PhaseStopwatchStart(PhaseStopwatch& w) : PhaseStopwatchSystem(w, true) {}
};
struct PhaseStopwatchStop : PhaseStopwatchSystem {
  explicit PhaseStopwatchStop(PhaseStopwatch& w) : PhaseStopwatchSystem(w, false) {}
};

/// Puts watch on world: from the next frame it adds up the physics step and the agents' update.
inline void AddPhaseStopwatch(engine::World& world, PhaseStopwatch& watch) {
  world.AddSystem(std::make_unique<PhaseStopwatchStart>(watch));
  world.AddSystem(std::make_unique<PhaseStopwatchStop>(watch));
}

/// A race scene with a fresh match of 31 bots in a scratch world named after name, run to 3 s
/// after "GO", with the phase stopwatch on from there; headless, it draws neither the scene nor
/// the interface, poses no figure and mixes no sound (as `hatrush --headless` runs).
class TimedRace {
 public:
  TimedRace(const std::string& scene, const std::string& name, bool headless) : scratch_(name) {
    if (headless) {
      world().GetSystem<engine::RenderSystem>().set_drawing(false);
      world().GetSystem<engine::UiSystem>().set_drawing(false);
      world().GetSystem<engine::AnimatorSystem>().set_drawing(false);
      world().GetSystem<engine::AudioSystem>().set_silent(true);
    }
    StartRace(world(), scene, 0, 3);
    AddPhaseStopwatch(world(), watch_);
  }
  engine::World& world() { return scratch_.world(); }
  const PhaseStopwatch& watch() const { return watch_; }

 private:
  ScratchWorld scratch_;
  PhaseStopwatch watch_;
};

}  // namespace bench
