/*
 * Turns real time into whole frames, carrying the fraction left over into the next call.
 */
#include "platform/audio/NullAudioBackend.h"

namespace engine {

int NullAudioBackend::FramesWanted(double realSeconds, int rate) {
  pendingFrames_ += realSeconds * rate;
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  return frames;
}

}  // namespace engine
