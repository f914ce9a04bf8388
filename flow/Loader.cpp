/*
 * Starts the game's scene flow: Start binds the policy buttons and at once schedules the next
 * scene, so the load does not depend on an answer. AcceptPolicy and ValidatePolicy come back
 * through the same LoadGame, where scheduled_ keeps the load to a single one.
 */
#include "flow/Loader.h"

#include "foundation/Delegate.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Browser.h"

HR_REGISTER_COMPONENT(Loader, "Loader")

void Loader::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  instance = this;
}

void Loader::Start() {
  CreateDelegates();
  LoadGame();
}

void Loader::CreateDelegates() {
  engine::Ref<Loader> self(this);
  if (policyBtn) {
    // The listener holds a Ref and tests it, so a click that arrives after this component is gone
    // does nothing.
    policyBtn->onClick.AddListener([self] {
      if (self) self->OpenPolicy();
    });
  }
  if (acceptPolicyBtn) {
    acceptPolicyBtn->onClick.AddListener([self] {
      if (self) self->AcceptPolicy();
    });
  }
}

void Loader::LoadGame() {
  if (policyPopup) policyPopup->SetActive(false);
  if (scheduled_) return;
  scheduled_ = true;
  // The callback gets its own copy of the name and so reads no field of this component when the
  // delay ends.
  const std::string scene = sceneToLoad;
  Tavi::Delegate::Schedule(this, delay, [scene] { engine::SceneManager::LoadScene(scene); });
}

void Loader::ValidatePolicy() {
  LoadGame();
}

void Loader::AcceptPolicy() {
  Data::instance().isPolicyAccepted = true;
  LoadGame();
}

void Loader::OpenPolicy() {
  engine::Browser::OpenUrl(policyUrl);
}

void Loader::Destruct() {
  instance.reset();
  engine::Destroy(gameObject());
}
