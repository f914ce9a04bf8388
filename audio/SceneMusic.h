#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// The music of a scene, played in a loop on the global music player. A scene that wants the
/// music already playing (home and match making share one loop) lets it play on unbroken.
class SceneMusic : public engine::Component {
  HR_COMPONENT(SceneMusic)
  engine::Ref<engine::AudioClip> clip;

  template <class V>
  void Reflect(V& v) {
    v("clip", clip);
  }

  void Start() override;
};

}  // namespace Tavi
