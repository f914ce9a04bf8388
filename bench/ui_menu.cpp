// Cost of the user interface per frame: laying out and drawing the demo menu (about 480
// overlay rectangles, 60 labels) into the 2D list, and routing a tap through the event system.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

engine::World::Settings Settings() {
  engine::World::Settings s;
  s.assetsDir = HATRUSH_SOURCE_DIR "/assets";
  return s;
}

void MenuFrame(benchmark::State& state) {
  engine::Screen::SetSize(540, 960);
  engine::World world(Settings());
  world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(world.assetsDir()));
  world.LoadSceneNow("Demo_UI");
  world.RunFrames(3);  // glyphs rasterised once
  auto& ui = world.GetSystem<engine::UiSystem>();
  for (auto _ : state) {
    ui.Render();
    benchmark::DoNotOptimize(ui.output().rects().data());
  }
  state.counters["rects"] = static_cast<double>(ui.output().rects().size());
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

void TapThroughTheMenu(benchmark::State& state) {
  engine::Screen::SetSize(540, 960);
  engine::World world(Settings());
  world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(world.assetsDir()));
  world.LoadSceneNow("Demo_UI");
  world.RunFrames(3);
  auto& events = world.GetSystem<engine::EventSystem>();
  for (auto _ : state) {
    events.Tap({270, 550});
    events.ProcessEvents();
  }
}
BENCHMARK(TapThroughTheMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
