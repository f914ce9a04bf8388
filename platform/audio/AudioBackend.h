#pragma once

namespace engine {

/// Where the mixed sound goes: an SDL output device in windowed runs, or the null backend of
/// headless runs and tests, which plays nothing. The mixer asks the backend each frame how many
/// frames (left, right pairs of float samples) to mix, then hands them over.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// True if the sound reaches a device.
  virtual bool playsSound() const = 0;
  /// Frames to mix now, at rate frames per second, after a frame of realSeconds.
  virtual int FramesWanted(double realSeconds, int rate) = 0;
  /// Plays frames of interleaved stereo float.
  virtual void Play(const float* samples, int frames) = 0;
};

}  // namespace engine
