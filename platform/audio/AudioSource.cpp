/*
 * Lets a player start, stop and hold sounds by passing the work to its world's AudioSystem, where
 * the playing voices live. Beyond its settings the player keeps only the paused flag, which the
 * mixer reads while mixing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(AudioSource, "AudioSource")

namespace {
AudioSystem& Mixer(const AudioSource& s) {
  return s.gameObject()->world()->GetSystem<AudioSystem>();
}
}  // namespace

namespace {
/// Only enabled players on active objects sound: a disabled one would never be stopped.
bool CanPlay(const AudioSource& s) {
  if (s.isActiveAndEnabled()) return true;
  Log::Warningf("audio: the player on '{}' is disabled and cannot play", s.gameObject()->name());
  return false;
}
}  // namespace

void AudioSource::Play() {
  if (!CanPlay(*this)) return;
  paused_ = false;
  Mixer(*this).StartVoice(this, clip.get(), 1.0f, false);
}

void AudioSource::Stop() {
  paused_ = false;
  // FindSystem may give null; with no mixer there is no voice to stop.
  if (auto* mixer = gameObject()->world()->FindSystem<AudioSystem>())
    mixer->StopVoices(this, false);
}

void AudioSource::Pause() {
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* other, float volumeScale) {
  if (!CanPlay(*this)) return;
  // paused_ is left as it is, so a one-shot started on a paused player waits for UnPause or Play.
  Mixer(*this).StartVoice(this, other, volumeScale, true);
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  const auto* mixer = gameObject()->world()->FindSystem<AudioSystem>();
  return mixer && mixer->MainPosition(this) >= 0.0;
}

float AudioSource::time() const {
  const auto* mixer = gameObject()->world()->FindSystem<AudioSystem>();
  const double pos = mixer ? mixer->MainPosition(this) : -1.0;
  // Positions count frames at the mixer's rate, so kMixRate frames are one second; a negative one
  // means no main voice.
  return pos < 0.0 ? 0.0f : static_cast<float>(pos / AudioSystem::kMixRate);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
