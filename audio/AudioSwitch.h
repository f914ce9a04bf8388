#pragma once

#include "audio/AudioList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Tavi {

/// The face of a sound or music switch (its button is bound to Audio.ToggleSound or
/// Audio.ToggleMusic): the caption reads ON or OFF and the plate greys out while off, from the
/// stored switch on entry and at every change.
class AudioSwitch : public engine::Component {
  HR_COMPONENT(AudioSwitch)
  /// SoundEffect: the sound switch; BackgroundMusic: the music switch.
  AudioCategory category = AudioCategory::SoundEffect;
  engine::Ref<engine::Label> state;
  engine::Ref<engine::Image> plate;
  engine::Color onColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color offColor{0.6f, 0.6f, 0.6f, 1.0f};

  template <class V>
  void Reflect(V& v) {
    v("category", category);
    v("state", state);
    v("plate", plate);
    v("onColor", onColor);
    v("offColor", offColor);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Show(bool enabled);

 private:
  int handler_ = 0;
};

}  // namespace Tavi
