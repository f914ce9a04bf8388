/*
 * Makes clips in the form the mixer plays: 16-bit samples at the mixer's rate, with the length
 * counted in frames. Samples come from generated floats or from a WAV file that SDL reads and
 * converts; a third way works out only the length a file would have. The loaders report failure by
 * a null clip and a reason in error.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {

/// Reads a WAV file's format and samples as they stand (SDL_FreeWAV gives data back); false,
/// with SDL's message in error, when the file cannot be read as one.
bool ReadWav(const std::filesystem::path& file, SDL_AudioSpec& wav, Uint8*& data, Uint32& bytes,
             std::string& error) {
  if (SDL_LoadWAV(file.string().c_str(), &wav, &data, &bytes)) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromStereo(std::string name, std::vector<float> samples) {
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(std::move(name));
  // An odd count would leave the last frame without a right sample, so it gets a silent one.
  if (samples.size() % 2) samples.push_back(0.0f);
  clip->samples_.reserve(samples.size());
  for (float v : samples) {
    // 1.0 scales to 32768, one more than int16_t holds, so the cap to 32767 comes before the cast;
    // -1.0 fits as -32768 and 0.5 becomes 16384.
    const float scaled = std::round(std::clamp(v, -1.0f, 1.0f) * 32768.0f);
    clip->samples_.push_back(static_cast<int16_t>(std::min(scaled, 32767.0f)));
  }
  clip->frames_ = static_cast<int>(clip->samples_.size() / 2);
  clip->sourceFrequency_ = AudioSystem::kMixRate;
  return clip;
}

float AudioClip::length() const {
  return static_cast<float>(frames()) / static_cast<float>(AudioSystem::kMixRate);
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file,
                                              std::string& error) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!ReadWav(file, wav, data, bytes, error)) return nullptr;
  // One conversion to the clip's format: 16 bits, mixer rate, mono kept mono.
  const int channels = wav.channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels,
                        AudioSystem::kMixRate) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // Converted in place in the clip's own sample buffer: one copy of the sound, not two.
  const size_t room = static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult);
  // SDL converts in place and may need len_mult times the input's size while it works. The byte
  // count is rounded up to whole samples, so 7 bytes take 4.
  std::vector<int16_t> samples((room + sizeof(int16_t) - 1) / sizeof(int16_t));
  std::memcpy(samples.data(), data, bytes);
  SDL_FreeWAV(data);
  cvt.buf = reinterpret_cast<Uint8*>(samples.data());
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // len_cvt is the size after the conversion; when none was needed, the input's own size stands.
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  samples.resize(converted / sizeof(int16_t));
  if (channels == 2 && samples.size() % 2) samples.push_back(0);
  samples.shrink_to_fit();
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(file.stem().string());
  clip->samples_ = std::move(samples);
  clip->channels_ = channels;
  clip->frames_ = static_cast<int>(clip->samples_.size() / static_cast<size_t>(channels));
  clip->sourceChannels_ = wav.channels;
  clip->sourceFrequency_ = wav.freq;
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWavLength(const std::filesystem::path& file,
                                                    std::string& error) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!ReadWav(file, wav, data, bytes, error)) return nullptr;
  SDL_FreeWAV(data);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (frameBytes <= 0 || wav.freq <= 0) {
    error = "unsupported sample format";
    return nullptr;
  }
  // Whole division drops an incomplete last frame: 16-bit stereo has 4 bytes a frame, so 10 bytes
  // count as 2 frames.
  const double sourceFrames = static_cast<double>(bytes / static_cast<Uint32>(frameBytes));
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(file.stem().string());
  // A file at half the mixer's rate gets twice its own frames. samples_ stays empty, which the
  // mixer plays as silence.
  clip->frames_ = static_cast<int>(sourceFrames * AudioSystem::kMixRate / wav.freq);
  clip->sourceChannels_ = wav.channels;
  clip->sourceFrequency_ = wav.freq;
  return clip;
}

}  // namespace engine
