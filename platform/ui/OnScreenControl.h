#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;

/// Marks an on-screen control (a joystick, a button) and keeps it out of sight when it should
/// not be seen: while the settings hide the on-screen controls (players with a mouse and a
/// keyboard), and while the control it follows is inactive (the look stick shows with the move
/// stick, as the level's count-down lets them show). Hidden, the control's graphics are not
/// drawn and catch no touch, its joystick or button is off; the keys still work.
class OnScreenControl : public Component {
  HR_COMPONENT(OnScreenControl)
  /// Shown only while this object is active in the hierarchy (none: always).
  Ref<GameObject> follow;

  template <class V>
  void Reflect(V& v) {
    v("follow", follow);
  }

  /// Whether the settings let on-screen controls show (they do unless told otherwise).
  static void SetShownBySettings(bool shown) { shownBySettings_ = shown; }
  static bool shownBySettings() { return shownBySettings_; }

  /// The control is drawn and answers touches now.
  bool shown() const { return shown_; }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool WantsShown() const;
  void Apply(bool shown);

  bool shown_ = true;
  /// What this component switched off, to switch back on (and nothing else).
  std::vector<Ref<Component>> switchedOff_;
  static inline bool shownBySettings_ = true;
};

}  // namespace engine
