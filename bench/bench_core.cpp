// Per-frame dispatch of the engine against a plain loop of virtual calls over the same objects,
// and the cost of copying a template of 20 objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

namespace {

class Ticker : public engine::Component {
  HR_COMPONENT(Ticker)
  int ticks = 0;
  engine::Ref<engine::GameObject> peer;
  template <class V>
  void Reflect(V& v) {
    v("ticks", ticks);
    v("peer", peer);
  }
  void Update() override { ++ticks; }
};
HR_REGISTER_COMPONENT(Ticker, "BenchTicker")

constexpr int kComponents = 10000;

struct TenThousand {
  engine::World world;
  std::vector<engine::Component*> components;
  TenThousand() {
    for (int i = 0; i < kComponents / 4; ++i) {
      engine::GameObject* o = world.CreateGameObject("o");
      for (int k = 0; k < 4; ++k)
        components.push_back(o->AddComponent<Ticker>());
    }
    world.Frame();  // Starts
  }
};

void BM_FrameDispatch10kUpdates(benchmark::State& state) {
  TenThousand t;
  for (auto _ : state)
    t.world.Frame();
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameDispatch10kUpdates);

// A frame calls each component's FixedUpdate (one fixed step at 60 frames a second), Update
// and LateUpdate only where its class overrides them: the ticker overrides Update alone, so
// the plain loop makes that one virtual call on every component.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
  TenThousand t;
  for (auto _ : state) {
    for (engine::Component* c : t.components)
      c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// What a frame used to do: all three calls on every component, overridden or not.
void BM_PlainVirtualLoop10kAllThreeCalls(benchmark::State& state) {
  TenThousand t;
  for (auto _ : state) {
    for (engine::Component* c : t.components)
      c->FixedUpdate();
    for (engine::Component* c : t.components)
      c->Update();
    for (engine::Component* c : t.components)
      c->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop10kAllThreeCalls);

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
  engine::World world;
  engine::GameObject* root = world.CreateTemplateObject("Template");
  engine::Transform* parent = root->transform();
  for (int i = 0; i < 19; ++i) {
    engine::GameObject* part =
        world.CreateTemplateObject("Part", i % 4 == 0 ? root->transform() : parent);
    auto* ticker = part->AddComponent<Ticker>();
    ticker->peer = root;
    parent = part->transform();
  }
  std::vector<engine::GameObject*> copies;
  for (auto _ : state) {
    copies.push_back(world.Instantiate(*root));
    if (copies.size() == 256) {
      state.PauseTiming();
      for (auto* c : copies)
        world.Destroy(c);
      copies.clear();
      world.Frame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate20ObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
