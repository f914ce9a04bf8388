#pragma once

#include <string>
#include <string_view>

#include "foundation/Serializable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

/// The boot screen's component: it starts the application, keeps itself through every later
/// scene load, hides the privacy-policy popup and passes on to the home scene after a short
/// pause of real time. The popup's buttons open the policy page in the platform's browser and
/// record that the player accepted it; the game never waits for that.
class Loader : public engine::Component {
  HR_COMPONENT(Loader)

  /// Whether the player accepted the privacy policy (recorded only; nothing reads it).
  class Data : public Tavi::Serializable<Data> {
   public:
    static constexpr std::string_view fullTypeName = "Loader+Data";

    bool isPolicyAccepted = false;

    template <class V>
    void Reflect(V& v) {
      v("isPolicyAccepted", isPolicyAccepted);
    }
  };

  /// The live boot component.
  static inline engine::Ref<Loader> instance;

  /// The privacy-policy popup.
  engine::Ref<engine::GameObject> policyPopup;
  /// Opens the privacy-policy page.
  engine::Ref<engine::Button> policyBtn;
  /// Accepts the policy.
  engine::Ref<engine::Button> acceptPolicyBtn;
  /// Address of the privacy-policy web page.
  std::string policyUrl;
  /// Real seconds before the next scene is loaded.
  float delay = 2.0f;
  /// The scene loaded after the pause (the home scene).
  std::string sceneToLoad = "Home";

  template <class V>
  void Reflect(V& v) {
    v("policyPopup", policyPopup);
    v("policyBtn", policyBtn);
    v("acceptPolicyBtn", acceptPolicyBtn);
    v("policyUrl", policyUrl);
    v("delay", delay);
    v("sceneToLoad", sceneToLoad);
  }

  /// Keeps its object through scene loads and becomes instance.
  void Awake() override;
  void Start() override;

  /// Binds the policy buttons.
  void CreateDelegates();
  /// Hides the popup and loads sceneToLoad after delay real seconds. The load is scheduled once
  /// per run: a later call (accepting the policy while the pause runs, or afterwards) hides the
  /// popup and does not load the home scene a second time.
  void LoadGame();
  /// The same as LoadGame.
  void ValidatePolicy();
  /// Records the player's acceptance, then LoadGame.
  void AcceptPolicy();
  /// Opens policyUrl in the platform's browser.
  void OpenPolicy();
  /// Clears instance and destroys the boot object.
  void Destruct();

  /// The pause is running or over: the home scene is on its way.
  bool isLoadScheduled() const { return scheduled_; }

 private:
  bool scheduled_ = false;
};
