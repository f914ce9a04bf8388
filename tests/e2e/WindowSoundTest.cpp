// The windowed game plays sound: the program runs the first race in a window without a display
// (SDL's offscreen video) on SDL's disk audio driver, and what reached the device is read back:
// not silence, and the level's music loop in it, sample for sample from its start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

namespace fs = std::filesystem;

namespace {

/// Left samples of an interleaved stereo float stream without the stretches of silence the
/// device plays while its queue runs dry between two frames (16 zero frames or more).
std::vector<float> SoundedLeft(const std::vector<float>& stereo) {
  std::vector<float> out;
  size_t i = 0;
  const size_t frames = stereo.size() / 2;
  while (i < frames) {
    size_t j = i;
    while (j < frames && stereo[2 * j] == 0.0f && stereo[2 * j + 1] == 0.0f)
      ++j;
    if (j - i < 16) {
      for (size_t k = i; k < j; ++k)
        out.push_back(stereo[2 * k]);
    }
    if (j < frames) out.push_back(stereo[2 * j]);
    i = j + 1;
  }
  return out;
}

/// Normalised correlation of a with the left channel of clip from frame lag on, over n frames.
double Correlation(const std::vector<float>& a, const engine::AudioClip& clip, int lag, int n) {
  double ab = 0, aa = 0, bb = 0;
  for (int k = 0; k < n; ++k) {
    const double x = a[k];
    const double y =
        clip.sample(static_cast<size_t>(clip.channels()) * static_cast<size_t>(k + lag));
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

TEST(WindowSound, TheFirstRaceInAWindowPlaysItsMusic) {
  testing_support::TempDir temp;
  const fs::path out = temp.path() / "audio.raw";
  const testing_support::ProgramResult r = testing_support::RunHatrush(
      {"--data-dir", (temp.path() / "data").string(), "--scene", "Level_0", "--frames", "240"},
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out.string());
  if (r.exitCode == 4) GTEST_SKIP() << "no window can be made here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(fs::exists(out)) << "the disk driver wrote nothing: " << r.output;

  std::ifstream in(out, std::ios::binary);
  std::vector<float> stereo(fs::file_size(out) / sizeof(float));
  in.read(reinterpret_cast<char*>(stereo.data()),
          static_cast<std::streamsize>(stereo.size() * sizeof(float)));
  const std::vector<float> sound = SoundedLeft(stereo);
  // The disk driver writes sound at the pace of real time: 240 drawn frames of a level take
  // well over a second on any machine, while 60 could pass in less on a fast one.
  ASSERT_GT(sound.size(), 48000u) << "at least a second of sound over 240 frames";
  double energy = 0;
  for (float s : sound)
    energy += s * s;
  EXPECT_GT(std::sqrt(energy / sound.size()), 0.02) << "not silence";

  // The music starts with the level; the count-down's ticks play loud over it (where depends
  // on how fast the frames come), so the match is clear, not exact; the home loop, heard the
  // same way, matches far less.
  auto bestMatch = [&](const char* file) {
    std::string error;
    const auto clip = engine::AudioClip::LoadWav(
        testing_support::GameWorld::GameAssets() / "music" / file, error);
    EXPECT_TRUE(clip) << error;
    double best = 0;
    for (int lag = 0; clip && lag < 2400; ++lag)
      best = std::max(best, Correlation(sound, *clip, lag, 48000));
    return best;
  };
  const double level = bestMatch("Level.wav");
  const double home = bestMatch("Home.wav");
  EXPECT_GT(level, 0.3) << "the level's music is in what the window played";
  EXPECT_GT(level, 2.0 * home) << "far closer to it than to a loop that is not playing (" << level
                               << " against " << home << ")";
}

TEST(WindowSound, AHeadlessRunOpensNoAudioDevice) {
  testing_support::TempDir temp;
  const fs::path out = temp.path() / "audio.raw";
  const testing_support::ProgramResult r =
      testing_support::RunHatrush({"--headless", "--data-dir", (temp.path() / "data").string(),
                                   "--scene", "Level_0", "--frames", "60"},
                                  "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(fs::exists(out)) << "the disk driver was opened";
  EXPECT_EQ(r.output.find("runs silent"), std::string::npos) << "nothing to warn about";
}
