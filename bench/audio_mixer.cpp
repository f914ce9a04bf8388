// Cost of mixing one 60 Hz frame (800 stereo frames at 48 kHz) with many voices playing:
// looping players at odd pitches, the worst case of the interpolating mixer; and the game's own
// mix, the level's music loop with 32 catalogue sounds over it, topped up every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "audio/Audio.h"
#include "audio/AudioInitiator.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace {

void MixFrame(benchmark::State& state) {
  engine::World world;
  auto& audio = world.GetSystem<engine::AudioSystem>();
  std::vector<float> tone(2 * engine::AudioSystem::kMixRate);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.1f * std::sin(static_cast<float>(i) * 0.01f);
  auto clip = engine::AudioClip::FromStereo("tone", tone);
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    auto* source = world.CreateGameObject("Voice")->AddComponent<engine::AudioSource>();
    source->clip = clip.get();
    source->loop = true;
    source->pitch = 0.8f + 0.013f * static_cast<float>(i);
    source->stereoPan = std::sin(static_cast<float>(i));
    source->Play();
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(audio.Mix(800).data());
  state.counters["voices"] = audio.voiceCount();
}
BENCHMARK(MixFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void MixMusicAndEffects(benchmark::State& state) {
  engine::World::Settings settings;
  settings.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
  engine::World world(settings);
  auto& audio = world.GetSystem<engine::AudioSystem>();
  audio.maxVoices = 33;
  world.CreateGameObject("AudioStartup")->AddComponent<Tavi::AudioInitiator>();
  std::string error;
  engine::AudioSource& music = *Tavi::Audio::backgroundMusic.get();
  music.clip = audio.LoadClip("music/Level.wav", error);
  music.loop = true;
  music.Play();
  const Tavi::AudioList effects[] = {Tavi::AudioList::Btn, Tavi::AudioList::Splat,
                                     Tavi::AudioList::Money, Tavi::AudioList::Counting};
  int next = 0;
  for (auto _ : state) {
    while (audio.voiceCount() < 33)
      Tavi::Audio::Play(effects[next++ % 4], 0.5f);
    benchmark::DoNotOptimize(audio.Mix(800).data());
  }
  state.counters["voices"] = audio.voiceCount();
}
BENCHMARK(MixMusicAndEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
