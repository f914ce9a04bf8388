/*
 * Shows one switch, sound or music by category, as a caption and a plate colour. OnEnable
 * subscribes and then shows the stored value, so changes missed while disabled are caught up.
 */
#include "audio/AudioSwitch.h"

#include "audio/Audio.h"
#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(AudioSwitch, "AudioSwitch")

namespace {
Event<bool>& Changes(AudioCategory category) {
  return category == AudioCategory::BackgroundMusic ? Audio::onMusicStateChanged
                                                    : Audio::onSoundStateChanged;
}
}  // namespace

void AudioSwitch::OnEnable() {
  handler_ = Changes(category).Add([this](bool enabled) { Show(enabled); });
  const Audio::Data& data = Audio::Data::instance();
  Show(category == AudioCategory::BackgroundMusic ? data.enableMusic : data.enableSound);
}

void AudioSwitch::OnDisable() {
  // The category must not change while enabled, or the handler would stay on the other event.
  Changes(category).Remove(handler_);
  handler_ = 0;
}

void AudioSwitch::Show(bool enabled) {
  if (state) state->text = enabled ? "ON" : "OFF";
  if (plate) plate->color = enabled ? onColor : offColor;
}

}  // namespace Tavi
