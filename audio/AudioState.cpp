/*
 * Passes changes of the sound switch on to this object's own player while the component is
 * enabled.
 */
#include "audio/AudioState.h"

#include "audio/Audio.h"
#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(AudioState, "AudioState")

void AudioState::OnEnable() {
  handler_ = Audio::onSoundStateChanged.Add([this](bool enabled) { OnSoundStateChanged(enabled); });
}

void AudioState::OnDisable() {
  Audio::onSoundStateChanged.Remove(handler_);
  handler_ = 0;
}

void AudioState::OnSoundStateChanged(bool enabled) {
  // Looked up at the first change and kept; a failed lookup is tried again at the next.
  if (!source_) source_ = GetComponent<engine::AudioSource>();
  if (source_) source_->mute = !enabled;
}

}  // namespace Tavi
