#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// The default output device through SDL (SDL_AUDIODRIVER=dummy or disk work without a sound
/// card), fed through SDL's queue from the main thread, not from a callback: the mixer keeps
/// latency seconds of sound queued ahead.
class SdlAudioBackend : public AudioBackend {
 public:
  /// Opens the device for interleaved stereo float at rate; null with the reason in error.
  static std::unique_ptr<SdlAudioBackend> Open(int rate, std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool playsSound() const override { return true; }
  int FramesWanted(double realSeconds, int rate) override;
  void Play(const float* samples, int frames) override;

  /// Seconds of sound kept queued ahead on the device.
  float latency = 0.06f;

 private:
  explicit SdlAudioBackend(uint32_t device) : device_(device) {}
  uint32_t device_ = 0;
};

}  // namespace engine
