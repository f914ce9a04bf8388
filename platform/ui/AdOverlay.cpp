/*
 * Mirrors the state of AdScreen into the overlay's widgets on each LateUpdate. It keeps no ad
 * state of its own, and the close button's click goes straight to AdScreen, so the picture follows
 * on a later update. Widget references that are not set are skipped.
 */
#include "platform/ui/AdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HR_REGISTER_COMPONENT(AdOverlay, "AdOverlay")

namespace {
const char* TitleOf(AdScreenKind kind) {
  switch (kind) {
    case AdScreenKind::Interstitial:
      return "ADVERT";
    case AdScreenKind::RewardedVideo:
      return "REWARDED VIDEO";
    case AdScreenKind::Video:
      return "VIDEO";
  }
  return "ADVERT";
}
}  // namespace

AdOverlay* AdOverlay::Install(World& world) {
  GameObject* prefab = world.GetSystem<PrefabLibrary>().Template("AdOverlay", "app", "ad overlay");
  GameObject* copy = world.Instantiate(*prefab);
  // Without this the copy would go away with the scene it was made in.
  world.DontDestroyOnLoad(copy);
  return copy->GetComponent<AdOverlay>();
}

void AdOverlay::Start() {
  if (closeButton) closeButton->onClick.AddListener([] { AdScreen::Get().Close(); });
  // The prefab may be authored with its screen visible, so it is hidden until an ad shows.
  Show(false);
}

void AdOverlay::Show(bool visible) {
  if (screen && screen->activeSelf() != visible) screen->SetActive(visible);
}

void AdOverlay::LateUpdate() {
  // Looks at the ad screen without creating one: a world without ads has nothing to show.
  const AdScreen* ad = gameObject()->world()->FindSystem<AdScreen>();
  if (!ad || !ad->showing()) {
    Show(false);
    return;
  }
  Show(true);
  const float remaining = ad->remaining();
  if (title) title->text = TitleOf(ad->kind());
  // Rounded up, so 4.2 s left reads "ends in 5" and 0 appears only when no time is left.
  if (countdown)
    countdown->text = fmt::format("ends in {}", static_cast<int>(std::ceil(remaining)));
  if (closeButton) closeButton->gameObject()->SetActive(ad->closable());
  if (closeLabel) closeLabel->text = ad->kind() == AdScreenKind::Interstitial ? "CLOSE" : "SKIP";
  // The length check avoids a division by zero. With 2 s of 5 left, done is 0.6 and a bar of 800
  // units is 480 wide.
  if (progressFill && ad->length() > 0.0f) {
    const float done = 1.0f - remaining / ad->length();
    progressFill->sizeDelta.x = progressWidth * std::fmax(0.0f, std::fmin(1.0f, done));
  }
}

}  // namespace engine
