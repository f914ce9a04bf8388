#pragma once

#include <string>

#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Label.h"

/// A small modal message box: a line of text on a panel that covers the screen; a tap anywhere
/// on it closes it.
class Alerter : public Tavi::Singleton<Alerter> {
  HR_COMPONENT(Alerter)

  /// The message.
  engine::Ref<engine::Label> alert;
  /// The panel, carrying a button that covers it.
  engine::Ref<engine::GameObject> alertPanel;

  template <class V>
  void Reflect(V& v) {
    v("alert", alert);
    v("alertPanel", alertPanel);
  }

  /// Registers CloseAlert on the panel's button.
  void Start() override;
  /// Shows msg on the panel (replacing the text if it is already open).
  void ShowAlert(const std::string& msg);
  void CloseAlert();
  /// The panel is open.
  bool isOpen() const;
};
