// Cost of one frame of the home scene with the hat shop open (every card built and every
// thumbnail studio loaded, the list at its top: the studios of the cards in sight render live)
// against the same frame with the shop closed, in the same run: on the OpenGL backend under
// whatever GL the machine has (llvmpipe through SDL's offscreen driver without a display) and
// on the null backend (the game's own work and the renderer's culling and batching).
//
// Figures in docs/decisions.md; the "open / closed" ratio is the shop's price per frame.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/UiPointerBridge.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/DataDirectory.h"
#include "platform/window/Window.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"

namespace {

/// The home scene with its shop built (every studio created), open or closed.
std::unique_ptr<engine::World> HomeWorld(bool gl, bool open) {
  engine::World::Settings settings;
  settings.assetsDir = HATRUSH_SOURCE_DIR "/assets";
  auto world = std::make_unique<engine::World>(settings);
  world->SetSceneSource(std::make_unique<engine::JsonSceneSource>(settings.assetsDir));
  if (gl) {
    app::ConnectUserInterface(*world);
    world->GetSystem<engine::RenderSystem>().SetBackend(
        std::make_unique<engine::GlRenderBackend>(4));
  }
  world->LoadSceneNow("Home");
  const int frames = static_cast<int>((0.2 + 0.1 * ShopDataBase::GetItemCount() + 0.5) * 60.0);
  world->RunFrames(frames);
  if (open) ShopManager::instance->OpenShop();
  world->RunFrames(5);
  return world;
}

void Report(benchmark::State& state, engine::World& world) {
  const engine::RenderStats s = world.GetSystem<engine::RenderSystem>().stats();
  state.counters["cameras"] = s.cameras;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["studios"] = static_cast<double>(ShopManager::instance->shopPairs.size());
}

void ShopFrameOnOpenGl(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  std::string error;
  engine::Window::Settings ws;
  ws.vsync = false;
  std::unique_ptr<engine::Window> window = engine::Window::Open(ws, error);
  if (!window) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  {
    std::unique_ptr<engine::World> world = HomeWorld(true, state.range(0) != 0);
    glFinish();
    for (auto _ : state) {
      world->Frame();
      window->Present();
      glFinish();
    }
    Report(state, *world);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  }
  engine::Screen::SetSize(540, 960);
}
BENCHMARK(ShopFrameOnOpenGl)
    ->ArgName("open")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ShopFrameOnNullBackend(benchmark::State& state) {
  std::unique_ptr<engine::World> world = HomeWorld(false, state.range(0) != 0);
  for (auto _ : state)
    world->Frame();
  Report(state, *world);
}
BENCHMARK(ShopFrameOnNullBackend)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Save files of the run go to a scratch directory, not the player's.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("hatrush-bench-shop-" + std::to_string(getpid()));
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
