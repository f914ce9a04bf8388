/*
 * Compares the wanted visibility with the applied one on enable and on every late update, and only
 * on a change switches the graphics, joysticks and selectables below the object off, or back on
 * from its own record.
 */
#include "platform/ui/OnScreenControl.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/Selectable.h"

namespace engine {

HR_REGISTER_COMPONENT(OnScreenControl, "OnScreenControl")

bool OnScreenControl::WantsShown() const {
  if (!shownBySettings_) return false;
  const GameObject* leader = follow.get();
  return !leader || leader->activeInHierarchy();
}

void OnScreenControl::OnEnable() {
  Apply(WantsShown());
}

void OnScreenControl::LateUpdate() {
  Apply(WantsShown());
}

void OnScreenControl::OnDisable() {
  Apply(true);  // leave the control as it was made
}

void OnScreenControl::Apply(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (shown) {
    for (Ref<Component>& c : switchedOff_) {
      if (c) c->set_enabled(true);
    }
    switchedOff_.clear();
    return;
  }
  // A component that is already disabled is neither touched nor recorded, so showing the control
  // again does not enable something that was off before it was hidden.
  auto off = [this](Component* c) {
    if (!c->enabled()) return;
    c->set_enabled(false);
    switchedOff_.emplace_back(c);
  };
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
    off(g);
  for (JoystickView* j : gameObject()->GetComponentsInChildren<JoystickView>(true))
    off(j);
  for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>(true))
    off(s);
}

}  // namespace engine
