/*
 * Applies the music switch to this object's own player, at start and at later changes.
 */
#include "audio/MusicState.h"

#include "audio/Audio.h"
#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(MusicState, "MusicState")

void MusicState::OnEnable() {
  handler_ = Audio::onMusicStateChanged.Add([this](bool enabled) { OnMusicStateChanged(enabled); });
}

void MusicState::OnDisable() {
  Audio::onMusicStateChanged.Remove(handler_);
  handler_ = 0;
}

void MusicState::Start() {
  source_ = GetComponent<engine::AudioSource>();
  // This raises the event subscribed to in OnEnable, whose handler mutes source_, so source_ must
  // be set first.
  if (Audio* audio = Audio::instance()) audio->LoadMusicState();
}

void MusicState::OnMusicStateChanged(bool enabled) {
  if (source_) source_->mute = !enabled;
}

}  // namespace Tavi
