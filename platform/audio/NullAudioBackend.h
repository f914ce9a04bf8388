#pragma once

#include "platform/audio/AudioBackend.h"

namespace engine {

/// The backend of headless runs and tests: opens no device and plays nothing, but asks for the
/// frame's real time of sound, so that voices advance and end on time.
class NullAudioBackend : public AudioBackend {
 public:
  bool playsSound() const override { return false; }
  int FramesWanted(double realSeconds, int rate) override;
  void Play(const float*, int) override {}

 private:
  double pendingFrames_ = 0.0;
};

}  // namespace engine
