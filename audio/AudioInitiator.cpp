#include "audio/AudioInitiator.h"

#include "audio/Audio.h"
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
}

}  // namespace Tavi
