#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace Tavi {

/// Mutes the audio player of its object whenever the sound switch goes off (and unmutes it when
/// it comes back on). It follows changes only: the stored switch is not read at start.
class AudioState : public engine::Component {
  HR_COMPONENT(AudioState)
  template <class V>
  void Reflect(V&) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnSoundStateChanged(bool enabled);

 private:
  engine::Ref<engine::AudioSource> source_;
  int handler_ = 0;
};

}  // namespace Tavi
