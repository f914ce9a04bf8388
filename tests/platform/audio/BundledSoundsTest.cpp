// The sound effects shipped in assets/sounds: each one loads, lasts a moment and is audible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

// Loads each listed effect from the source tree's assets folder and checks its length and loudest
// sample. A missing file stops the test at once, while a wrong length or level is reported and the
// loop goes on.
TEST(BundledSounds, EveryCatalogueSoundLoadsAndSounds) {
  engine::World::Settings settings;
  settings.assetsDir = HATRUSH_SOURCE_DIR "/assets";
  engine::World world(settings);
  auto& audio = world.GetSystem<engine::AudioSystem>();
  for (const char* key : {"EggCrack", "Success", "Btn", "Money", "Splat", "Counting", "Move"}) {
    std::string error;
    const engine::AudioClip* clip = audio.LoadClip(std::string("sounds/") + key + ".wav", error);
    ASSERT_NE(clip, nullptr) << key << ": " << error;
    EXPECT_GT(clip->length(), 0.05f) << key;
    EXPECT_LT(clip->length(), 2.0f) << key << ": effects are short";
    // A clip without samples keeps a peak of 0 and fails the check below.
    float peak = 0;
    for (size_t i = 0; i < clip->samples().size(); ++i)
      peak = std::max(peak, std::fabs(clip->sample(i)));
    EXPECT_GT(peak, 0.3f) << key;
    EXPECT_LE(peak, 1.0f) << key;
  }
}
