#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// An on/off control: a tap flips isOn and raises onValueChanged with the new value; the
/// check graphic shows while it is on.
class Toggle : public Selectable {
  HR_COMPONENT(Toggle)
  bool isOn = true;
  /// Shown while on (a check mark, a knob on the right).
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  template <class V>
  void Reflect(V& v) {
    ReflectSelectable(v);
    v("isOn", isOn);
    v("graphic", graphic);
    v("onValueChanged", onValueChanged.calls);
  }

  /// Sets the value; raises onValueChanged if it changed.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowGraphic();
};

}  // namespace engine
