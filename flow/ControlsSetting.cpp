/*
 * The stored preference is the source, and the on-screen controls receive a copy of it on waking
 * and after each change.
 */
#include "flow/ControlsSetting.h"

#include "foundation/PlayerPrefs.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/OnScreenControl.h"
#include "platform/ui/Toggle.h"

HR_REGISTER_COMPONENT(ControlsSetting, "ControlsSetting")

bool ControlsSetting::Shown() {
  return Tavi::PlayerPrefs::GetBool(kKey, true);
}

void ControlsSetting::SetShown(bool shown) {
  Tavi::PlayerPrefs::SetBool(kKey, shown);
  Tavi::PlayerPrefs::Save();  // a setting is kept as soon as it is made
  engine::OnScreenControl::SetShownBySettings(shown);
}

void ControlsSetting::Awake() {
  engine::OnScreenControl::SetShownBySettings(Shown());
}

void ControlsSetting::Start() {
  toggle_ = GetComponent<engine::Toggle>();
  engine::Toggle* toggle = toggle_.get();
  if (!toggle) return;
  // Set silently and before the listener is added, so showing the stored value does not write it
  // back.
  toggle->SetIsOnWithoutNotify(Shown());
  toggle->onValueChanged.AddListener([](bool on) { SetShown(on); });
}
