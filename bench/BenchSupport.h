#pragma once

// What the benchmarks that draw through OpenGL, or that run the game over its save files, share:
// a window to draw into (SDL's offscreen driver when there is no display), the timed loop of
// drawn frames, and a main that keeps the run's save files in a scratch directory.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/services/DataDirectory.h"
#include "platform/window/Window.h"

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

}  // namespace bench
