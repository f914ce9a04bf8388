#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

/// A sound ready to mix: interleaved stereo float samples at the mixer's rate
/// (AudioSystem::kMixRate). WAV files of any rate, channel count and sample format SDL reads
/// are converted once, when loaded.
class AudioClip : public Object {
 public:
  /// A clip from interleaved stereo samples already at the mixer's rate (generated sounds, tests).
  static std::unique_ptr<AudioClip> FromStereo(std::string name, std::vector<float> samples);
  /// Loads a WAV file and converts it; null with a reason in error if it cannot be read.
  static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);

  /// Length in frames (one left and one right sample) at the mixer's rate.
  int frames() const { return static_cast<int>(samples_.size() / 2); }
  /// Length in seconds.
  float length() const;
  /// Interleaved left, right samples in [-1, 1].
  const std::vector<float>& samples() const { return samples_; }
  /// Channels and rate of the file the clip came from (2 and the mixer's rate when generated).
  int sourceChannels() const { return sourceChannels_; }
  int sourceFrequency() const { return sourceFrequency_; }

 private:
  std::vector<float> samples_;
  int sourceChannels_ = 2;
  int sourceFrequency_ = 0;
};

}  // namespace engine
