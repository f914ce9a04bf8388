#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace Tavi {

/// Keeps the audio player of its object (and the global music player) in step with the music
/// switch: before its first frame it applies the stored switch, later it follows changes.
class MusicState : public engine::Component {
  HR_COMPONENT(MusicState)
  template <class V>
  void Reflect(V&) {}

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnMusicStateChanged(bool enabled);

 private:
  engine::Ref<engine::AudioSource> source_;
  int handler_ = 0;
};

}  // namespace Tavi
