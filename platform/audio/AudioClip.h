#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

/// A sound ready to mix: 16-bit samples at the mixer's rate (AudioSystem::kMixRate), one
/// channel (played on both speakers) or two interleaved. WAV files of any rate and sample
/// format SDL reads are converted once, when loaded; a mono file stays mono. The level's music
/// is the largest thing a level loads: 16 bits a sample hold it in half the memory of floats,
/// and no file the game ships has more.
class AudioClip : public Object {
 public:
  /// A clip from interleaved stereo samples in [-1, 1] already at the mixer's rate (generated
  /// sounds, tests), kept to 16 bits.
  static std::unique_ptr<AudioClip> FromStereo(std::string name, std::vector<float> samples);
  /// Loads a WAV file and converts it; null with a reason in error if it cannot be read.
  static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);
  /// The length a WAV file would have once converted, without its samples: a clip for a run
  /// that plays no sound (see AudioSystem::set_silent).
  static std::unique_ptr<AudioClip> LoadWavLength(const std::filesystem::path& file,
                                                  std::string& error);

  /// Length in frames (one left and one right sample) at the mixer's rate.
  int frames() const { return frames_; }
  /// Length in seconds.
  float length() const;
  /// Samples as 16-bit values (kSampleScale makes them [-1, 1]), channels() to a frame (left,
  /// right when two); none for a clip loaded by its length only.
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Sample i in [-1, 1].
  float sample(size_t i) const { return static_cast<float>(samples_[i]) * kSampleScale; }
  static constexpr float kSampleScale = 1.0f / 32768.0f;
  /// Samples to a frame: 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Channels and rate of the file the clip came from (2 and the mixer's rate when generated).
  int sourceChannels() const { return sourceChannels_; }
  int sourceFrequency() const { return sourceFrequency_; }

 private:
  std::vector<int16_t> samples_;
  int frames_ = 0;
  int channels_ = 2;
  int sourceChannels_ = 2;
  int sourceFrequency_ = 0;
};

}  // namespace engine
