/*
 * Opens and closes the message by switching the panel's active flag, which is also the sole record
 * of whether it is open.
 */
#include "flow/Alerter.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"

HR_REGISTER_COMPONENT(Alerter, "Alerter")

void Alerter::Start() {
  engine::Button* button = alertPanel ? alertPanel->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  // The listener holds a Ref and tests it before calling, instead of relying on a raw this.
  engine::Ref<Alerter> self(this);
  button->onClick.AddListener([self] {
    if (self) self->CloseAlert();
  });
}

void Alerter::ShowAlert(const std::string& msg) {
  if (alert) alert->text = msg;
  if (alertPanel) alertPanel->SetActive(true);
}

void Alerter::CloseAlert() {
  if (alertPanel) alertPanel->SetActive(false);
}

bool Alerter::isOpen() const {
  return alertPanel && alertPanel->activeSelf();
}
