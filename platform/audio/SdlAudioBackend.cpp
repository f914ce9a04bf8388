/*
 * Opens an SDL output device and feeds it by queueing: each request is the shortfall between the
 * latency target and what SDL still holds.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int rate, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  // No allowed changes: SDL converts to whatever the hardware takes, the mixer stays as it is.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device) {
    error = SDL_GetError();
    // Balances the successful init above, as no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; queued sound would not play without this.
  SDL_PauseAudioDevice(device, 0);
  Log::Infof("audio: {} Hz stereo on the '{}' driver", rate, SDL_GetCurrentAudioDriver());
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::FramesWanted(double, int rate) {
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
  // At 48000 Hz and 0.06 s the target is about 2880 frames, so 2000 queued asks for about 880.
  return std::max(0, static_cast<int>(latency * rate) - queued);
}

void SdlAudioBackend::Play(const float* samples, int frames) {
  SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * 2 * sizeof(float)));
}

}  // namespace engine
