// Cost of one frame of the home scene with the hat shop open (every card built and every
// thumbnail studio loaded, the list at its top: the studios of the cards in sight render live)
// against the same frame with the shop closed, in the same run: on the OpenGL backend under
// whatever GL the machine has (llvmpipe through SDL's offscreen driver without a display) and
// on the null backend (the game's own work and the renderer's culling and batching).
//
// Figures in docs/decisions.md; the "open / closed" ratio is the shop's price per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/UiPointerBridge.h"
#include "bench/BenchSupport.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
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
        std::make_unique<engine::GlRenderBackend>());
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
  std::unique_ptr<engine::Window> window = bench::OpenWindowOrSkip(state);
  if (!window) return;
  {
    std::unique_ptr<engine::World> world = HomeWorld(true, state.range(0) != 0);
    bench::TimeDrawnFrames(state, *world, *window);
    Report(state, *world);
  }
  bench::ResetScreen();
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
  return bench::RunInScratchDataDirectory(argc, argv, "shop");
}
