#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"

namespace engine {

/// An audio player on an object: a main clip that Play starts from the beginning, plus any
/// number of one-shots that overlap it and each other. Volume, pitch, pan and mute act at once
/// on everything the player is playing. Playback runs on real time (the game's time scale does
/// not slow sounds). Disabling the player stops it; a disabled player does not start (warning).
class AudioSource : public Component {
  HR_COMPONENT(AudioSource)
  Ref<AudioClip> clip;
  /// Mixer group the sound goes through; none means straight to the master.
  Ref<AudioMixerGroup> output;
  bool mute = false;
  // Effect-chain switches, kept for the settings that copy them (the mixer has no effects).
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  /// Play the clip whenever the player becomes enabled.
  bool playOnAwake = true;
  /// The main clip starts over when it ends (one-shots never loop).
  bool loop = false;
  /// 0 (most important) to 256: when the mixer runs out of voices, the least important go first.
  int priority = 128;
  /// Linear gain in [0, 1].
  float volume = 1.0f;
  /// Playback speed in [0, 3]: 2 plays an octave higher in half the time; 0 holds the sound.
  float pitch = 1.0f;
  /// Balance in [-1, 1]: -1 only the left speaker, 1 only the right.
  float stereoPan = 0.0f;
  /// 0 (flat 2D) to 1 (3D); stored for settings, the mixer plays every sound 2D.
  float spatialBlend = 0.0f;
  /// Reverb-zone send in [0, 1.1]; stored for settings, the mixer has no reverb.
  float reverbZoneMix = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("clip", clip);
    v("output", output);
    v("mute", mute);
    v("bypassEffects", bypassEffects);
    v("bypassListenerEffects", bypassListenerEffects);
    v("bypassReverbZones", bypassReverbZones);
    v("playOnAwake", playOnAwake);
    v("loop", loop);
    v("priority", priority);
    v("volume", volume);
    v("pitch", pitch);
    v("stereoPan", stereoPan);
    v("spatialBlend", spatialBlend);
    v("reverbZoneMix", reverbZoneMix);
  }

  /// Starts clip from its beginning (restarting it if it plays); one-shots play on.
  void Play();
  /// Stops the clip and every one-shot of this player.
  void Stop();
  /// Holds the clip and the one-shots where they are; Play or UnPause continue.
  void Pause();
  void UnPause();
  /// Plays other once at volumeScale times the player's volume, over whatever plays already.
  void PlayOneShot(AudioClip* other, float volumeScale = 1.0f);
  /// The main clip is playing (not paused, not ended).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the main clip (0 when it is not playing).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool paused_ = false;
};

}  // namespace engine
