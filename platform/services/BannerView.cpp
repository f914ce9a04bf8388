/*
 * Implements the banner handle as a thin front over an AdUnitAdState that it shares with
 * AdUnitSdk. The constructor fills in the state and registers it through Track, LoadAd passes it
 * to the simulator, and the other methods read or change its flags and events. Because the state
 * is held by shared_ptr, it can outlive the handle.
 */
#include "platform/services/BannerView.h"

#include "platform/services/AdUnitAdState.h"
#include "platform/services/AdUnitSdk.h"

namespace engine {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : state_(std::make_shared<AdUnitAdState>()) {
  state_->kind = AdUnitAdState::Kind::Banner;
  state_->adUnitId = std::move(adUnitId);
  state_->size = size;
  state_->position = position;
  AdUnitSdk::Get().Track(state_);
}

BannerView::~BannerView() {
  Destroy();
}

void BannerView::LoadAd(const AdRequest&) {
  AdUnitSdk::Get().Load(*state_);
}

void BannerView::Show() {
  if (!state_->destroyed) state_->visible = true;
}

void BannerView::Hide() {
  state_->visible = false;
}

void BannerView::Destroy() {
  // The destructor calls this again after an explicit Destroy, so a second call must do nothing.
  if (state_->destroyed) return;
  state_->destroyed = true;
  state_->visible = false;
  state_->loaded = false;
  // Dropping the handlers releases whatever they captured and leaves nothing for a later raise to
  // call.
  state_->onLoaded.Clear();
  state_->onFailedToLoad.Clear();
  state_->onClosed.Clear();
}

void BannerView::Close() {
  if (state_->destroyed || !state_->loaded || !state_->visible) return;
  // The handlers may destroy this banner object: only the shared state is used from here on.
  const std::shared_ptr<AdUnitAdState> keep = state_;
  keep->onClosed.Raise();
}

bool BannerView::isLoaded() const {
  return state_->loaded;
}
bool BannerView::isVisible() const {
  // Show may be called before the ad has loaded; the banner counts as visible only once both flags
  // are set.
  return state_->loaded && state_->visible;
}
const std::string& BannerView::adUnitId() const {
  return state_->adUnitId;
}
AdSize BannerView::size() const {
  return state_->size;
}
AdPosition BannerView::position() const {
  return state_->position;
}
AdEvent<>& BannerView::OnAdLoaded() {
  return state_->onLoaded;
}
AdEvent<const std::string&>& BannerView::OnAdFailedToLoad() {
  return state_->onFailedToLoad;
}
AdEvent<>& BannerView::OnAdClosed() {
  return state_->onClosed;
}

}  // namespace engine
