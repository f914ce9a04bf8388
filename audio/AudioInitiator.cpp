#include "audio/AudioInitiator.h"

#include "audio/Audio.h"
#include "gacha/LootBoxController.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace Tavi {

HR_REGISTER_COMPONENT(AudioInitiator, "AudioInitiator")

void AudioInitiator::Awake() {
  ManagerSingleton<AudioInitiator>::Awake();
  if (instance.get() != this) return;
  Audio::Init();
  // Every tap of a button clicks.
  engine::Button::clickFeedback = [] { Audio::Play(AudioList::Btn); };
  // A chest rattles as it shakes, cracks open, and rings out with its prize.
  LootBoxController::playCue = [](LootBoxController::Cue cue) {
    switch (cue) {
      case LootBoxController::Cue::Shake:
        Audio::Play(AudioList::Move);
        break;
      case LootBoxController::Cue::Open:
        Audio::Play(AudioList::EggCrack);
        break;
      case LootBoxController::Cue::Burst:
        Audio::Play(AudioList::Success);
        break;
    }
  };
}

}  // namespace Tavi
