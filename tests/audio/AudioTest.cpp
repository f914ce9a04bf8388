// The audio catalogue and the player's two switches: clips played by key on the global
// sound-effect player, the switches' events and their record across a restart, the scene
// components that follow them, and the home screen's switch buttons, on headless worlds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/AudioInfo.h"
#include "audio/AudioState.h"
#include "audio/AudioSwitch.h"
#include "audio/MusicState.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "tests/support/GameWorld.h"

using Tavi::Audio;
using Tavi::AudioList;

namespace {

/// A 16-bit mono PCM WAV file of `frames` frames at one flat level (its mix is exact).
std::string FlatWav(float level, int frames) {
  // The header is built by hand, field by field, since the size fields depend on the number of
  // frames.
  std::string out;
  // WAV numbers are little-endian whatever the machine, so the bytes are shifted out lowest first:
  // 9600, the data size of 4800 frames, is 0x2580 and becomes 80 25 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
  };
  // The file has the mixer's own rate, so no resampling can alter the samples that the tests
  // compare.
  const int rate = engine::AudioSystem::kMixRate;
  out += "RIFF";
  // The RIFF size counts what follows this field: 36 bytes of header and two bytes a frame, 9636
  // for 4800 frames.
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  // The format chunk is 16 bytes long: PCM, one channel, the sample rate, the bytes per second,
  // the bytes per frame and the bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  // A level of 0.25 becomes the sample 8192. The level must stay below 1, since 32768 does not fit
  // into an int16_t.
  for (int i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(level * 32768.0f)));
  return out;
}

constexpr const char* kStartup =
    R"({ "objects": [ { "name": "AudioStartup", "components": [ { "type": "AudioInitiator" } ] } ] })";

}  // namespace

// ---- the catalogue --------------------------------------------------------------------------

TEST(AudioCatalogue, PlaysTheFirstEntryOfAKeyAndNothingForAKeyWithoutOne) {
  testing_support::SceneFixture scene;
  // The two clips differ in level only, so the mixed sample tells which of them played.
  scene.assets().Write("sounds/first.wav", FlatWav(0.25f, 4800));
  scene.assets().Write("sounds/second.wav", FlatWav(0.5f, 4800));
  scene.assets().Write("resources/Audio.json", R"({ "audioList": [
      { "key": "Btn", "clip": { "asset": "sounds/first.wav" } },
      { "key": "Btn", "clip": { "asset": "sounds/second.wav" } } ],
    "soundSetting": { "playOnAwake": false }, "musicSetting": { "playOnAwake": false } })");
  scene.Load("Start", kStartup);
  engine::AudioSystem& mixer = scene.world().GetSystem<engine::AudioSystem>();
  // The cases below play through this player, so the test ends here without it.
  ASSERT_TRUE(Audio::soundEffect) << "the initiator made the sound-effect player";

  struct Case {
    AudioList key;
    float volumeScale;
    int voices;
    float level;
  } cases[] = {
      {AudioList::Btn, 1.0f, 1, 0.25f},  // two entries under Btn: the first plays
      {AudioList::Btn, 0.5f, 1, 0.125f},
      {AudioList::Money, 1.0f, 0, 0.0f},  // no entry: nothing plays, nothing is reported
  };
  // Each case needs a silent mixer at its start, because voiceCount counts whatever is still
  // sounding.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Tavi::AudioListName(c.key)));
    Audio::Play(c.key, c.volumeScale);
    EXPECT_EQ(mixer.voiceCount(), c.voices);
    // The first sample is the clip's level times the volume scale: 0.25 at a scale of 0.5 gives
    // 0.125.
    EXPECT_FLOAT_EQ(mixer.Mix(1)[0], c.level);
    // The clip has 4800 frames and one is already mixed, so another 4800 run past its end.
    mixer.Mix(4800);  // let it end
  }
}

TEST(AudioCatalogue, GetKeyAndTitleCleanNames) {
  // Spaces, punctuation and bytes outside ASCII drop out, and a leading digit gets an underscore.
  // An 's goes as a whole, and the opening quote before Splats takes the S with it. A name of
  // nothing but punctuation gives an empty key.
  struct Case {
    const char* name;
    const char* key;
  } cases[] = {
      {"Btn (1)", "Btn1"},
      {"Player's Splat", "PlayerSplat"},
      {"3 Money", "_3Money"},
      {"Egg Crack", "EggCrack"},
      {"The \"Splats\" Mix", "TheplatsMix"},
      {"?!...", ""},
      {"Caf\xc3\xa9 Bell", "CafBell"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Audio::GetKey(c.name), c.key) << c.name;
  }
  // Title works from the key, putting a space before an inner capital; an empty key gives an empty
  // title.
  Tavi::AudioInfo info;
  EXPECT_EQ(info.Title(), "");
  info.key = "EggCrack";
  EXPECT_EQ(info.Title(), "Egg Crack");
}

// ---- the switches ---------------------------------------------------------------------------

namespace {

/// The game's assets on a data directory that outlives restarts.
class AudioSwitches : public ::testing::Test {
 protected:
  void Restart() { game_.QuitAndRestart(); }
  void LoadText(const std::string& json) { game_.LoadText("Test", json); }
  // The world is asked for anew on each call, so a test does not hold on to one from before a
  // restart.
  engine::World& world() { return game_.world(); }
  // The object must be in the loaded scene: Find gives null for an unknown name and the result is
  // used unchecked.
  engine::AudioSource* Player(const char* object) {
    return world().Find(object)->GetComponent<engine::AudioSource>();
  }

  testing_support::GameWorld game_;
};

// The sources do not play on awake, because the tests look at their mute flags only.
constexpr const char* kPlayers = R"({ "objects": [
  { "name": "AudioStartup", "components": [ { "type": "AudioInitiator" } ] },
  { "name": "Jingle", "components": [ { "type": "AudioSource", "playOnAwake": false },
                                      { "type": "AudioState" } ] },
  { "name": "Tune", "components": [ { "type": "AudioSource", "playOnAwake": false },
                                    { "type": "MusicState" } ] } ] })";

}  // namespace

TEST_F(AudioSwitches, ToggleMusicTwiceComesBackAndRaisesFalseThenTrue) {
  LoadText(kStartup);
  std::vector<bool> heard;
  // The handler refers to a local vector while the event is static, so it has to be removed before
  // the test ends.
  const int id = Audio::onMusicStateChanged.Add([&](bool on) { heard.push_back(on); });
  Audio::instance()->ToggleMusic();
  EXPECT_TRUE(Audio::backgroundMusic->mute);
  Audio::instance()->ToggleMusic();
  Audio::onMusicStateChanged.Remove(id);

  // The event carries the new setting, not the old one: music starts switched on, so the first
  // toggle reports false.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Audio::Data::instance().enableMusic);
  EXPECT_FALSE(Audio::backgroundMusic->mute);
  EXPECT_FALSE(Audio::soundEffect->mute) << "the sound switch is another one";
}

TEST_F(AudioSwitches, AfterARestartWithBothOffMusicIsMutedAtOnceAndSoundFollowsTheNextChange) {
  LoadText(kStartup);
  Audio::instance()->ChangeSound(false);
  Audio::instance()->ChangeMusic(false);
  Restart();

  LoadText(kPlayers);
  world().RunFrames(1);
  EXPECT_FALSE(Audio::Data::instance().enableSound) << "the record came back";
  EXPECT_TRUE(Player("Tune")->mute)
      << "MusicState applies the stored switch before its first frame";
  EXPECT_TRUE(Audio::backgroundMusic->mute);
  EXPECT_FALSE(Player("Jingle")->mute) << "AudioState follows changes only";

  // The stored switch is off, so the first toggle turns sound on, which leaves Jingle as it was.
  // Only the second, back to off, shows that AudioState hears the changes.
  Audio::instance()->ToggleSound();
  EXPECT_FALSE(Player("Jingle")->mute);
  Audio::instance()->ToggleSound();
  EXPECT_TRUE(Player("Jingle")->mute) << "the next change reaches it";
  EXPECT_TRUE(Audio::soundEffect->mute);
}

TEST_F(AudioSwitches, APlayerWhoseSceneWentNoLongerHearsTheSwitches) {
  LoadText(kPlayers);
  world().RunFrames(1);
  LoadText(kStartup);  // the players' scene is gone; the global ones stay
  world().RunFrames(1);
  ASSERT_TRUE(Audio::backgroundMusic);
  // The events are static and outlive a scene. If Tune and Jingle had stayed registered, these
  // calls would reach components that are gone.
  Audio::instance()->ToggleMusic();
  Audio::instance()->ToggleSound();
  EXPECT_TRUE(Audio::backgroundMusic->mute);
  EXPECT_EQ(world().Find("Tune"), nullptr);
}

namespace {
/// The home screen's switch of that category.
Tavi::AudioSwitch* Switch(Tavi::AudioCategory category) {
  // The first switch of the category wins; without one the result is null, which callers have to
  // check.
  for (Tavi::AudioSwitch* s : engine::FindObjectsOfType<Tavi::AudioSwitch>()) {
    if (s->category == category) return s;
  }
  return nullptr;
}
std::string Reads(Tavi::AudioCategory category) {
  Tavi::AudioSwitch* s = Switch(category);
  // A missing switch or label becomes a text of its own, so that the comparison fails with a
  // readable message instead of a crash.
  return s && s->state ? s->state->text : "(no switch)";
}
}  // namespace

TEST_F(AudioSwitches, TheHomeScreenSwitchesReadOffAndStayOffAfterARestart) {
  using Tavi::AudioCategory;
  world().LoadSceneNow("Home");
  world().RunFrames(2);
  // The button press below uses the switch without a check, so a missing one must end the test
  // here.
  ASSERT_NE(Switch(AudioCategory::BackgroundMusic), nullptr);
  EXPECT_TRUE(Audio::backgroundMusic->isPlaying()) << "the home loop plays";
  EXPECT_EQ(Reads(AudioCategory::BackgroundMusic), "ON");

  // Pressing the button covers the whole way from the button through the switch to the player and
  // the label.
  Switch(AudioCategory::BackgroundMusic)->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Reads(AudioCategory::BackgroundMusic), "OFF");
  EXPECT_TRUE(Audio::backgroundMusic->mute);
  Restart();

  world().LoadSceneNow("Home");
  world().RunFrames(2);
  EXPECT_TRUE(Audio::backgroundMusic->mute) << "music stays off after the restart";
  EXPECT_EQ(Reads(AudioCategory::BackgroundMusic), "OFF");
  // The sound switch was not touched, so the restart must bring back each setting separately.
  EXPECT_EQ(Reads(AudioCategory::SoundEffect), "ON");
  EXPECT_FALSE(Audio::soundEffect->mute);
}
