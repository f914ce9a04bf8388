// Frame time and draw calls of the party-game arena (300 hexagonal tiles, 32 contestants) at
// 540 x 960, drawn by the OpenGL backend under whatever GL the machine has (software llvmpipe
// in CI, through SDL's offscreen driver when there is no display), and by the null backend
// (the renderer's own work per frame: culling, batching, shadows fitting).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <cstdlib>
#include <memory>

#include "bench/BenchSupport.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"

namespace {

std::unique_ptr<engine::World> ArenaWorld() {
  engine::World::Settings settings;
  settings.assetsDir = HATRUSH_SOURCE_DIR "/assets";
  auto world = std::make_unique<engine::World>(settings);
  world->SetSceneSource(std::make_unique<engine::JsonSceneSource>(settings.assetsDir));
  world->LoadSceneNow("Demo_Arena");
  return world;
}

void Report(benchmark::State& state, const engine::RenderStats& s) {
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["shadow_draw_calls"] = s.shadowDrawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}

void ArenaOnOpenGl(benchmark::State& state) {
  std::unique_ptr<engine::Window> window = bench::OpenWindowOrSkip(state);
  if (!window) return;
  {
    std::unique_ptr<engine::World> world = ArenaWorld();
    auto& renderer = world->GetSystem<engine::RenderSystem>();
    renderer.SetBackend(std::make_unique<engine::GlRenderBackend>(
        state.range(0) == 4 ? engine::GlRenderBackend::Antialiasing::Multisample4
                            : engine::GlRenderBackend::Antialiasing::None));
    world->RunFrames(5);
    bench::TimeDrawnFrames(state, *world, *window);
    Report(state, renderer.stats());
  }
  bench::ResetScreen();
}
BENCHMARK(ArenaOnOpenGl)
    ->ArgName("msaa")
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ArenaOnNullBackend(benchmark::State& state) {
  std::unique_ptr<engine::World> world = ArenaWorld();
  world->RunFrames(5);
  for (auto _ : state)
    world->Frame();
  Report(state, world->GetSystem<engine::RenderSystem>().stats());
}
BENCHMARK(ArenaOnNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
