/*
 * Mixes the sounding voices into interleaved stereo and hands the result to the backend.
 * StartVoice adds a voice for a player and a clip, making room by importance when the limit is
 * reached. Render asks the backend for a frame count, then lets each voice add its part to a
 * zeroed buffer and drops those that have ended. Volume, pitch, pan and pause are read from the
 * player on each pass, not copied into the voice. Clips and groups are cached by name and owned
 * here.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/AssetLoaders.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFile.h"

namespace engine {

namespace {

// Sounds in data: {"asset": "sounds/click.wav"} names a WAV file below the assets directory.
Object* LoadClipAsset(const std::string& path, const std::string& file,
                      const std::string& jsonPath) {
  std::string error;
  AudioClip* clip = World::Current().GetSystem<AudioSystem>().LoadClip(path, error);
  if (!clip) throw ContentError(file, jsonPath, "cannot read the sound '" + path + "': " + error);
  return clip;
}

// Output groups in data: {"asset": "Music"} names the group, made on first mention.
Object* LoadGroupAsset(const std::string& name, const std::string& file,
                       const std::string& jsonPath) {
  if (name.empty()) throw ContentError(file, jsonPath, "expected the name of a mixer group");
  return World::Current().GetSystem<AudioSystem>().Group(name);
}

const bool kClipLoader = AssetLoaders::Add(typeid(AudioClip), LoadClipAsset);
const bool kGroupLoader = AssetLoaders::Add(typeid(AudioMixerGroup), LoadGroupAsset);

}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

// [SECTION] Backend --------------------------------------------------------------------------

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // A null argument becomes the silent backend, so Render can use backend_ without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Render() {
  // Unscaled time keeps the sound at its own speed when the game's time scale changes.
  const int frames = backend_->FramesWanted(Time::unscaledDeltaTime(), kMixRate);
  if (frames <= 0) return;
  scratch_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  MixInto(scratch_.data(), frames);
  backend_->Play(scratch_.data(), frames);
}

// [SECTION] Mixing ---------------------------------------------------------------------------

std::vector<float> AudioSystem::Mix(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (frames > 0) MixInto(out.data(), frames);
  return out;
}

void AudioSystem::StartCapture() {
  capture_.clear();
  capturing_ = true;
}

void AudioSystem::StopCapture() {
  capturing_ = false;
}

void AudioSystem::MixInto(float* out, int frames) {
  // The test that decides what is erased also does the mixing: erase_if calls it once for each
  // voice, and false from MixVoice removes the voice.
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out, frames); });
  if (capturing_) capture_.insert(capture_.end(), out, out + static_cast<size_t>(frames) * 2);
}

bool AudioSystem::MixVoice(Voice& voice, float* out, int frames) {
  const AudioSource* source = voice.source.get();
  const AudioClip* clip = voice.clip.get();
  if (!source || !clip || clip->frames() == 0) return false;
  // Kept without moving its position, so the sound resumes where it was held.
  if (source->isPaused()) return true;
  const int length = clip->frames();
  const bool loop = !voice.oneShot && source->loop;
  const double pitch = std::clamp(source->pitch, 0.0f, 3.0f);
  float gain = source->mute ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
  gain *= voice.volumeScale * std::clamp(masterVolume, 0.0f, 1.0f);
  if (const AudioMixerGroup* group = source->output.get()) {
    gain *= group->mute ? 0.0f : std::clamp(group->volume, 0.0f, 1.0f);
  }
  const float pan = std::clamp(source->stereoPan, -1.0f, 1.0f);
  // Pan only lowers the far side: at 0.5 left gets half the gain and right all of it, at -0.25
  // right gets three quarters.
  const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
  const float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
  // A clip loaded by its length only plays on without a sound.
  const int16_t* s = clip->samples().empty() ? nullptr : clip->samples().data();
  const float l = left * AudioClip::kSampleScale, r = right * AudioClip::kSampleScale;
  // A mono clip's one sample reaches both speakers.
  const int stride = clip->channels(), second = stride - 1;
  double pos = voice.position;
  for (int f = 0; f < frames; ++f) {
    if (pos >= length) {
      if (!loop) break;
      // fmod keeps the part past the end, so a loop of 10 frames at position 10.5 goes on at 0.5.
      pos = std::fmod(pos, static_cast<double>(length));
    }
    if (s) {
      const int i = static_cast<int>(pos);
      const float t = static_cast<float>(pos - i);
      int j = i + 1;
      // The frame after the last is the first one in a loop; otherwise the last is blended with
      // itself, so no read passes the end.
      if (j >= length) j = loop ? 0 : i;
      const int16_t* a = s + static_cast<size_t>(stride) * i;
      const int16_t* b = s + static_cast<size_t>(stride) * j;
      const float a0 = a[0], b0 = b[0], a1 = a[second], b1 = b[second];
      // Blends two neighbouring frames: position 2.25 takes three quarters of frame 2 and one
      // quarter of frame 3.
      out[2 * f] += (a0 + (b0 - a0) * t) * l;
      out[2 * f + 1] += (a1 + (b1 - a1) * t) * r;
    }
    pos += pitch;
  }
  // Wrapped again so that MainPosition reports a place inside the clip between passes.
  if (loop && pos >= length) pos = std::fmod(pos, static_cast<double>(length));
  voice.position = pos;
  return loop || pos < length;
}

// [SECTION] Voices ---------------------------------------------------------------------------

void AudioSystem::StartVoice(AudioSource* source, AudioClip* clip, float volumeScale,
                             bool oneShot) {
  if (!source || !clip) return;
  // Stopped before room is sought, so a restart can reuse its own slot. The null check comes
  // first, so Play without a clip leaves the current sound alone.
  if (!oneShot) StopVoices(source, true);
  if (!MakeRoomFor(source->priority)) return;
  Voice v;
  v.source = source;
  v.clip = clip;
  v.volumeScale = std::max(volumeScale, 0.0f);
  v.oneShot = oneShot;
  v.order = nextOrder_++;
  voices_.push_back(std::move(v));
}

bool AudioSystem::MakeRoomFor(int priority) {
  if (static_cast<int>(voices_.size()) < std::max(maxVoices, 1)) return true;
  auto importance = [](const Voice& v) {
    const AudioSource* s = v.source.get();
    return s ? std::clamp(s->priority, 0, 256) : 257;  // a voice without a player goes first
  };
  auto victim =
      std::max_element(voices_.begin(), voices_.end(), [&](const Voice& a, const Voice& b) {
        if (importance(a) != importance(b)) return importance(a) < importance(b);
        return a.order > b.order;  // among equals the oldest is the "largest"
      });
  // Higher numbers matter less, so the victim has the largest. If that is 100, a new sound of 128
  // is refused; if it is 128, the new sound replaces the oldest of those.
  if (importance(*victim) < std::clamp(priority, 0, 256)) return false;
  voices_.erase(victim);
  return true;
}

void AudioSystem::StopVoices(AudioSource* source, bool mainOnly) {
  std::erase_if(voices_, [&](const Voice& v) {
    return v.source.get() == source && (!mainOnly || !v.oneShot);
  });
}

double AudioSystem::MainPosition(const AudioSource* source) const {
  for (const Voice& v : voices_) {
    if (!v.oneShot && v.source.get() == source) return v.position;
  }
  return -1.0;
}

// [SECTION] Clips and groups -----------------------------------------------------------------

AudioClip* AudioSystem::LoadClip(const std::string& path, std::string& error) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.get();
  const std::filesystem::path full = World::Current().assetsDir() / path;
  if (!IsAssetNameInFolder(path)) {
    error = "expected a file inside the assets directory";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(full)) {
    error = "no such file";
    return nullptr;
  }
  auto clip = silent_ ? AudioClip::LoadWavLength(full, error) : AudioClip::LoadWav(full, error);
  if (!clip) return nullptr;
  // The loaders name a clip by its file stem; the path tells apart clips with the same stem in
  // different folders.
  clip->set_name(path);
  return (clips_[path] = std::move(clip)).get();
}

AudioMixerGroup* AudioSystem::Group(const std::string& name) {
  // operator[] inserts an empty entry for a new name, filled in below. The group sits behind a
  // unique_ptr, so its address stays the same as the map grows.
  auto& group = groups_[name];
  if (!group) {
    group = std::make_unique<AudioMixerGroup>();
    group->set_name(name);
  }
  return group.get();
}

}  // namespace engine
