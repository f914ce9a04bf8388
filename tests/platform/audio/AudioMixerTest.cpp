// The mixer heard through its output buffers: players and one-shots from WAV files in a
// temporary assets folder, mixed headless and read back sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "tests/support/TempAssets.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

// Plays WAV files of one flat level through the mixer and checks the interleaved stereo floats it
// returns, left at even indices and right at odd ones. The fixture writes the files, loads a scene
// with two players and keeps a separately loaded tick clip. A test sets up players, starts sounds
// and then pulls frames with Mix. Each Mix call carries playback forward, so the sizes and order
// of those calls are the clock; some tests run world frames instead. Expected values are the flat
// level scaled by gains and summed over the sounding voices.
constexpr int kRate = AudioSystem::kMixRate;

/// A 16-bit PCM WAV file holding `frames` frames of the same value on every channel (a flat
/// level is easy to follow through the mixer: its sum is exact).
std::string FlatWav(float level, int frames, int channels = 1, int rate = kRate) {
  std::string out;
  // Bytes are written low end first, as WAV requires, whatever the byte order of the host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
  };
  // Two bytes per sample: 4800 mono frames make 9600 bytes of data.
  const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out += "data";
  u32(data);
  // A level of 0.25 becomes 8192 without rounding, which lets the tests compare sums closely.
  // Levels must stay below 1.0, because 32768 does not fit in int16_t.
  const auto sample = static_cast<int16_t>(std::lround(level * 32768.0f));
  for (int i = 0; i < frames * channels; ++i)
    u16(static_cast<uint16_t>(sample));
  return out;
}

/// Frames of a stereo buffer whose left sample is not silent.
int SoundingFrames(const std::vector<float>& mix) {
  int n = 0;
  // Steps over whole frames and reads the left side only, so a sound panned hard right would count
  // as silence.
  for (size_t i = 0; i < mix.size(); i += 2)
    n += std::fabs(mix[i]) > 1e-6f ? 1 : 0;
  return n;
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A tenth of a second at a quarter of full scale, and a full second for the long sounds.
    scene.assets().Write("sounds/tick.wav", FlatWav(0.25f, kRate / 10));
    scene.assets().Write("sounds/hum.wav", FlatWav(0.25f, kRate));
    // Both players have playOnAwake off, so no voice sounds until a test starts one. Only Music
    // loops and goes through the Music group.
    scene.Load("Sounds", R"({ "objects": [
      { "name": "Player", "components": [ { "type": "AudioSource",
          "clip": { "asset": "sounds/hum.wav" }, "playOnAwake": false } ] },
      { "name": "Music", "components": [ { "type": "AudioSource",
          "clip": { "asset": "sounds/hum.wav" }, "output": { "asset": "Music" },
          "playOnAwake": false, "loop": true } ] }
    ] })");
    // The scene's objects own these components; the pointers are good only while this scene stays
    // loaded.
    player = scene.world().Find("Player")->GetComponent<AudioSource>();
    music = scene.world().Find("Music")->GetComponent<AudioSource>();
    std::string error;
    tick = audio().LoadClip("sounds/tick.wav", error);
    // A fatal failure in SetUp keeps the test body from running with a null tick.
    ASSERT_NE(tick, nullptr) << error;
  }
  AudioSystem& audio() { return scene.world().GetSystem<AudioSystem>(); }

  testing_support::SceneFixture scene;
  AudioSource* player = nullptr;
  AudioSource* music = nullptr;
  AudioClip* tick = nullptr;
};

}  // namespace

TEST_F(Mixer, OneShotsOverlapWithoutCuttingEachOtherOrTheMainClip) {
  // A tick lasts 4800 frames. The first covers frames 0 to 4799 and the second 2400 to 7199, so
  // the three blocks of 2400 hold one, two and one tick, and silence begins at frame 7200.
  player->PlayOneShot(tick);
  auto first = audio().Mix(2400);  // half of the tick
  player->PlayOneShot(tick);       // a second tick starts while the first still sounds
  auto overlap = audio().Mix(2400);
  auto tail = audio().Mix(2400);
  auto after = audio().Mix(100);

  EXPECT_FLOAT_EQ(first[0], 0.25f);
  EXPECT_FLOAT_EQ(first[2 * 2399 + 1], 0.25f);
  EXPECT_FLOAT_EQ(overlap[0], 0.5f) << "both ticks sound together";
  EXPECT_FLOAT_EQ(overlap[2 * 2399], 0.5f);
  EXPECT_FLOAT_EQ(tail[0], 0.25f) << "the first tick ended, the second plays on";
  EXPECT_EQ(SoundingFrames(after), 0);
  EXPECT_EQ(audio().voiceCount(), 0);

  // The main clip and a one-shot on the same player: neither cuts the other.
  player->Play();
  player->PlayOneShot(tick, 0.5f);
  auto both = audio().Mix(10);
  EXPECT_FLOAT_EQ(both[0], 0.25f + 0.125f) << "one-shot at half its player's volume";
  player->Play();  // restarting the main clip leaves the one-shot alone
  // The hum's 0.25 plus the one-shot's 0.125. A restart that added a second hum voice would give
  // 0.625, and one that cut the one-shot would give 0.25.
  EXPECT_FLOAT_EQ(audio().Mix(1)[0], 0.375f);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(Mixer, MuteSilencesWhileTheSoundRunsOn) {
  player->Play();
  player->PlayOneShot(tick);
  player->mute = true;
  // Half a second outlasts the tick and leaves the hum at its middle, so both must have advanced
  // while muted.
  auto muted = audio().Mix(kRate / 2);
  EXPECT_EQ(SoundingFrames(muted), 0);
  EXPECT_TRUE(player->isPlaying()) << "a muted player still plays";
  EXPECT_NEAR(player->time(), 0.5f, 1e-4f);

  player->mute = false;
  auto audible = audio().Mix(kRate / 2);
  EXPECT_EQ(SoundingFrames(audible), kRate / 2) << "the second half of the hum, no tick";
  // Had the tick been held back by the mute, this frame would read 0.5.
  EXPECT_FLOAT_EQ(audible[0], 0.25f);

  // A muted group silences its players; the others stay audible.
  audio().Group("Music")->mute = true;
  music->Play();
  // The hum ran out in the previous block, so the player has to be started again.
  player->Play();
  auto mix = audio().Mix(10);
  EXPECT_FLOAT_EQ(mix[0], 0.25f) << "only the player outside the group is heard";
}

TEST_F(Mixer, PitchChangesTheLengthOfASound) {
  struct Case {
    float pitch;
    int frames;
  };
  // The sounding length is the tick's 4800 frames divided by the pitch: 9600 at 0.5 and 1600 at 3.
  // The 12000 mixed frames outlast the slowest case, so each round starts with no voice left over.
  for (const Case c : {Case{0.5f, 9600}, Case{1.0f, 4800}, Case{2.0f, 2400}, Case{3.0f, 1600}}) {
    player->pitch = c.pitch;
    player->PlayOneShot(tick);
    auto mix = audio().Mix(12000);
    EXPECT_EQ(SoundingFrames(mix), c.frames) << "pitch " << c.pitch;
    EXPECT_EQ(audio().voiceCount(), 0) << "pitch " << c.pitch;
  }
  player->pitch = 2.0f;
  player->Play();
  audio().Mix(kRate / 2);
  EXPECT_FALSE(player->isPlaying()) << "a one-second clip at double speed ends after half a second";
}

TEST_F(Mixer, VolumePanAndGroupsScaleEachSide) {
  struct Case {
    const char* what;
    float volume, pan, groupVolume, master;
    float left, right;
  };
  // Pan lowers the opposite side and leaves the near side at full level: at -0.5 the left keeps
  // 0.25 and the right gets 0.25 * 0.5 = 0.125. A volume of 4 acts as 1, since the result stays
  // 0.25 instead of reaching 1.0.
  const Case cases[] = {
      {"as recorded", 1, 0, 1, 1, 0.25f, 0.25f},
      {"half volume", 0.5f, 0, 1, 1, 0.125f, 0.125f},
      {"hard left", 1, -1, 1, 1, 0.25f, 0.0f},
      {"hard right", 1, 1, 1, 1, 0.0f, 0.25f},
      {"a little left", 1, -0.5f, 1, 1, 0.25f, 0.125f},
      {"quiet group", 1, 0, 0.5f, 1, 0.125f, 0.125f},
      {"quiet master", 1, 0, 1, 0.5f, 0.125f, 0.125f},
      {"beyond full volume", 4, 0, 1, 1, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    // Every case writes all four settings, so nothing carries over from the case before.
    music->volume = c.volume;
    music->stereoPan = c.pan;
    audio().Group("Music")->volume = c.groupVolume;
    audio().masterVolume = c.master;
    music->Play();
    auto mix = audio().Mix(4);
    // Indices 4 and 5 are the left and right samples of the third frame.
    EXPECT_FLOAT_EQ(mix[4], c.left) << c.what;
    EXPECT_FLOAT_EQ(mix[5], c.right) << c.what;
  }
}

TEST_F(Mixer, LoopPauseAndStop) {
  music->Play();
  // Exactly two passes of the one-second hum, so the position has wrapped back to 0 at the end.
  auto twoSeconds = audio().Mix(2 * kRate);
  EXPECT_EQ(SoundingFrames(twoSeconds), 2 * kRate) << "the looping clip never falls silent";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.0f, 1e-4f);

  audio().Mix(kRate / 4);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  // A whole second is mixed while paused; the position must still be 0.25 afterwards.
  EXPECT_EQ(SoundingFrames(audio().Mix(kRate)), 0);
  music->UnPause();
  EXPECT_NEAR(music->time(), 0.25f, 1e-4f) << "it goes on from where it was held";

  music->PlayOneShot(tick);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // 100 frames are far fewer than the tick's 4800, so a surviving one-shot would still be heard
  // here.
  EXPECT_EQ(SoundingFrames(audio().Mix(100)), 0) << "Stop ends the one-shots too";
}

TEST_F(Mixer, HeadlessFramesPlayThroughOnRealTime) {
  // The player leaves out playOnAwake and so relies on its default, which is to play.
  scene.assets().Write("scenes/Jingle.json", R"({ "objects": [
    { "name": "Jingle", "components": [ { "type": "AudioSource",
        "clip": { "asset": "sounds/tick.wav" } } ] } ] })");
  scene.LoadExisting("Jingle");
  auto* jingle = scene.world().Find("Jingle")->GetComponent<AudioSource>();
  EXPECT_TRUE(jingle->isPlaying()) << "play-on-start plays when the player comes to be";
  // Capturing starts after the load but before the first frame, so it holds the jingle from its
  // beginning.
  audio().StartCapture();
  engine::Time::set_timeScale(0.0f);  // a paused game does not hold its sounds
  scene.world().RunFrames(12);        // 0.2 s at 60 frames per second
  EXPECT_FALSE(jingle->isPlaying());
  // 0.2 s is 9600 frames of two floats each, 19200 in all; the tick fills the first 4800 frames.
  EXPECT_EQ(audio().capture().size(), 2u * kRate / 5);
  EXPECT_EQ(SoundingFrames(audio().capture()), kRate / 10);

  jingle->gameObject()->SetActive(false);
  jingle->gameObject()->SetActive(true);
  EXPECT_TRUE(jingle->isPlaying()) << "enabled again, it plays again";
  jingle->gameObject()->SetActive(false);
  EXPECT_EQ(audio().voiceCount(), 0) << "a disabled player stops";
  engine::Log::Capture log;
  jingle->PlayOneShot(tick);
  EXPECT_EQ(audio().voiceCount(), 0) << "and does not start";
  EXPECT_TRUE(log.Contains("the player on 'Jingle' is disabled"));
}

TEST_F(Mixer, TheLeastImportantVoiceMakesRoom) {
  audio().maxVoices = 2;
  // A higher number means a less important sound.
  music->priority = 200;  // background: may be dropped
  player->priority = 10;
  music->Play();
  player->PlayOneShot(tick);
  // The music and the first tick already fill both voices, so this one has to displace something.
  player->PlayOneShot(tick);
  EXPECT_EQ(audio().voiceCount(), 2);
  EXPECT_FALSE(music->isPlaying()) << "the music gave its voice to the more important sound";
  // Both voices now belong to priority 10, so a sound of priority 200 is refused.
  music->Play();
  EXPECT_FALSE(music->isPlaying()) << "no room for a less important sound";
  player->PlayOneShot(tick);
  EXPECT_EQ(audio().voiceCount(), 2) << "an equal newcomer replaces the oldest";
}

TEST_F(Mixer, WavFilesOfOtherRatesAndChannelsAreConverted) {
  // 11025 frames at 22050 Hz last half a second, about 24000 frames once converted to the mix
  // rate.
  scene.assets().Write("sounds/slow.wav", FlatWav(0.5f, 11025, 1, 22050));
  scene.assets().Write("sounds/wide.wav", FlatWav(0.5f, 4800, 2, kRate));
  std::string error;
  AudioClip* slow = audio().LoadClip("sounds/slow.wav", error);
  ASSERT_NE(slow, nullptr) << error;
  EXPECT_EQ(slow->sourceFrequency(), 22050);
  EXPECT_EQ(slow->sourceChannels(), 1);
  EXPECT_NEAR(slow->length(), 0.5f, 0.01f);
  EXPECT_EQ(slow->channels(), 1) << "mono stays mono";
  EXPECT_EQ(slow->samples().size(), static_cast<size_t>(slow->frames()));
  // Sample 10000 lies well away from both ends of the converted sound, where the level is steady.
  EXPECT_NEAR(slow->sample(10000), 0.5f, 0.01f);
  player->PlayOneShot(slow);
  const auto mixed = audio().Mix(10000);
  EXPECT_NEAR(mixed[2 * 9999], 0.5f, 0.01f) << "mono reaches the left speaker";
  EXPECT_FLOAT_EQ(mixed[2 * 9999], mixed[2 * 9999 + 1]) << "and the right as loud";
  AudioClip* wide = audio().LoadClip("sounds/wide.wav", error);
  ASSERT_NE(wide, nullptr) << error;
  EXPECT_EQ(wide->frames(), 4800);
  EXPECT_EQ(audio().LoadClip("sounds/wide.wav", error), wide) << "loaded once";
}

TEST_F(Mixer, ASilentMixerKeepsLengthsNotSamplesAndSoundsEndOnTime) {
  scene.assets().Write("sounds/slow.wav", FlatWav(0.5f, 11025, 1, 22050));
  // The same sound under a second name: loading one path twice returns the clip already held,
  // which would be the one without samples.
  scene.assets().Write("sounds/slow-heard.wav", FlatWav(0.5f, 11025, 1, 22050));
  std::string error;
  // Silence matters at the moment of loading: the quiet clip stays without samples after it is
  // switched off again.
  audio().set_silent(true);
  AudioClip* quiet = audio().LoadClip("sounds/slow.wav", error);
  ASSERT_NE(quiet, nullptr) << error;
  audio().set_silent(false);
  AudioClip* heard = audio().LoadClip("sounds/slow-heard.wav", error);
  ASSERT_NE(heard, nullptr) << error;
  EXPECT_TRUE(quiet->samples().empty()) << "no samples held";
  EXPECT_NEAR(quiet->frames(), heard->frames(), 2) << "the length the converted sound has";
  EXPECT_EQ(quiet->sourceFrequency(), 22050);

  player->clip = quiet;
  player->Play();
  EXPECT_EQ(SoundingFrames(audio().Mix(kRate / 4)), 0) << "plays without a sound";
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.25f, 1e-3f);
  // The 10 extra frames cover the small difference allowed between the computed and the converted
  // length.
  audio().Mix(kRate / 4 + 10);
  EXPECT_FALSE(player->isPlaying()) << "and ends when the sound would";
}

TEST_F(Mixer, UnreadableSoundsAreContentErrors) {
  scene.assets().Write("sounds/noise.wav", "this is no RIFF file");
  struct Case {
    const char* clip;
    const char* message;
  };
  // The second message stops after the colon, so the decoder's own reason is left open.
  const Case cases[] = {
      {"sounds/none.wav", "cannot read the sound 'sounds/none.wav': no such file"},
      {"sounds/noise.wav", "cannot read the sound 'sounds/noise.wav': "},
  };
  for (const Case& c : cases) {
    try {
      scene.Load("Bad", std::string(R"({ "objects": [ { "name": "P", "components": [
          { "type": "AudioSource", "clip": { "asset": ")") +
                            c.clip + R"(" } } ] } ] })");
      ADD_FAILURE() << c.clip;
    } catch (const engine::ContentError& e) {
      // The message must lead to the data at fault: the scene file, then the path to the clip
      // field inside it.
      EXPECT_NE(std::string(e.what()).find(
                    std::string("scenes/Bad.json: /objects/0/components/0/clip: ") + c.message),
                std::string::npos)
          << e.what();
    }
  }
}

TEST_F(Mixer, TheMixerStartsOnTheNullBackendAndADeviceOpensOnTheDummyDriver) {
  EXPECT_FALSE(audio().playsSound()) << "tests and headless runs open no device";
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because setenv may invalidate the pointer from getenv; later, before is
  // only tested for null.
  const std::string saved = before ? before : "";

  // A driver name SDL does not know makes Open fail on any machine.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(engine::SdlAudioBackend::Open(engine::AudioSystem::kMixRate, error));
  EXPECT_FALSE(error.empty());
  player->Play();
  scene.world().RunFrames(2);  // the null backend still takes the frames' sound
  EXPECT_TRUE(player->isPlaying());

  // SDL's dummy driver opens a device without any sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = engine::SdlAudioBackend::Open(engine::AudioSystem::kMixRate, error);
  ASSERT_TRUE(device) << error;
  audio().SetBackend(std::move(device));
  EXPECT_TRUE(audio().playsSound());
  scene.world().RunFrames(3);
  EXPECT_TRUE(player->isPlaying());
  audio().SetBackend(nullptr);  // closes the device
  EXPECT_FALSE(audio().playsSound());

  // A variable that was unset is removed again, not left behind as an empty string.
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}
