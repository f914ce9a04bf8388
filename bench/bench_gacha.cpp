// Cost of one frame of the home scene with the gacha closed, open on its spin view (the chest
// stage filmed into the panel), and open on a prize (the burst's particles, the open chest, the
// prize studio and the turning rays), in the same run: on the OpenGL backend under whatever GL
// the machine has (llvmpipe through SDL's offscreen driver without a display) and on the null
// backend (the game's own work).
//
// Figures in docs/decisions.md.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/UiPointerBridge.h"
#include "bench/BenchSupport.h"
#include "gacha/GachaManager.h"
#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "shop/ShopDataBase.h"

namespace {

enum Moment { kClosed = 0, kSpinView = 1, kPrize = 2 };

/// The home scene with its shop built, the gacha at the given moment.
std::unique_ptr<engine::World> HomeWorld(bool gl, int moment) {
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
  world->RunFrames(static_cast<int>((0.2 + 0.1 * ShopDataBase::GetItemCount() + 0.5) * 60.0));
  GachaManager& gacha = *GachaManager::instance;
  if (moment >= kSpinView) gacha.Open();
  if (moment == kPrize) gacha.Spin();  // the fresh install's free spin
  // 0.5 s: the burst is at its fullest on a prize.
  world->RunFrames(30);
  return world;
}

void Report(benchmark::State& state, engine::World& world) {
  const engine::RenderStats s = world.GetSystem<engine::RenderSystem>().stats();
  state.counters["cameras"] = s.cameras;
  state.counters["draw_calls"] = s.drawCalls;
}

void GachaFrameOnOpenGl(benchmark::State& state) {
  std::unique_ptr<engine::Window> window = bench::OpenWindowOrSkip(state);
  if (!window) return;
  {
    std::unique_ptr<engine::World> world = HomeWorld(true, static_cast<int>(state.range(0)));
    bench::TimeDrawnFrames(state, *world, *window);
    Report(state, *world);
  }
  bench::ResetScreen();
}
BENCHMARK(GachaFrameOnOpenGl)
    ->ArgName("moment")
    ->Arg(kClosed)
    ->Arg(kSpinView)
    ->Arg(kPrize)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void GachaFrameOnNullBackend(benchmark::State& state) {
  std::unique_ptr<engine::World> world = HomeWorld(false, static_cast<int>(state.range(0)));
  for (auto _ : state)
    world->Frame();
  Report(state, *world);
}
BENCHMARK(GachaFrameOnNullBackend)
    ->ArgName("moment")
    ->Arg(kClosed)
    ->Arg(kSpinView)
    ->Arg(kPrize)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunInScratchDataDirectory(argc, argv, "gacha");
}
