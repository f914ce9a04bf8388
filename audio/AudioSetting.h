#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// Playback settings copied onto one of the two global players.
struct AudioSetting {
  engine::Ref<engine::AudioClip> audioClip;
  engine::Ref<engine::AudioMixerGroup> output;
  bool mute = false;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  bool playOnAwake = true;
  bool loop = false;
  /// 0 (most important) to 256.
  int priority = 128;
  /// Linear gain in [0, 1].
  float volume = 1.0f;
  /// Playback speed, 1 as recorded.
  float pitch = 1.0f;
  /// -1 left only, 1 right only.
  float stereoPan = 0.0f;
  float spatialBlend = 0.0f;
  /// The reverb-zone mix.
  float preverbZoneMix = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("audioClip", audioClip);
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
    v("preverbZoneMix", preverbZoneMix);
  }
};

}  // namespace Tavi
