#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Toggle;
}  // namespace engine

/// The setting that shows or hides the on-screen joysticks and buttons: players with a mouse and
/// a keyboard turn it off. Kept in the typed preferences under kKey (on unless switched off);
/// applied when the component wakes, so a scene that carries one (a level's canvas) follows the
/// setting, and bound to the toggle on the same object when there is one (the settings).
class ControlsSetting : public engine::Component {
  HR_COMPONENT(ControlsSetting)

  static constexpr const char* kKey = "OnScreenControls";

  template <class V>
  void Reflect(V&) {}

  /// The stored setting (true: the on-screen controls show).
  static bool Shown();
  /// Stores the setting and applies it at once.
  static void SetShown(bool shown);

  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Toggle> toggle_;
};
