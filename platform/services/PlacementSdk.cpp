/*
 * Simulates an ad network as timers that are checked once per AfterRoutines call. Initialize
 * copies the placements from the settings and sets a start time; once that passes, each placement
 * gets a load time, and a load either makes it ready or schedules a retry. Show uses up a ready
 * ad, and the callback from AdScreen schedules the next load before it reports the result. Shows
 * that cannot start queue their callback in failures_ for AfterRoutines.
 */
#include "platform/services/PlacementSdk.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/Resources.h"
#include "platform/services/AdScreen.h"

namespace engine {

PlacementSdk& PlacementSdk::Get() {
  return World::Current().GetSystem<PlacementSdk>();
}

// Its own generator, so that ads filling or not never change the game's random draws.
PlacementSdk::PlacementSdk() : random_(World::Current().settings().seed ^ 0x91ACEu) {}

const PlacementSdkSettings& PlacementSdk::settings() {
  if (settings_) return *settings_;
  if (const auto* asset = Resources::Load<PlacementSdkSettings>(kSettingsAsset)) {
    settings_ = std::make_unique<PlacementSdkSettings>(*asset);
  } else {
    Log::Warningf("{} ads: no resources/{}.json; the simulator's default placements apply",
                  kNetworkName, kSettingsAsset);
    settings_ = std::make_unique<PlacementSdkSettings>(PlacementSdkSettings::Defaults());
  }
  if (const auto [path, problem] = settings_->Problem(); !path.empty()) {
    throw ContentError(std::string("resources/") + kSettingsAsset + ".json", path, problem);
  }
  return *settings_;
}

void PlacementSdk::set_settings(const PlacementSdkSettings& s) {
  settings_ = std::make_unique<PlacementSdkSettings>(s);
}

void PlacementSdk::Initialize(const std::string& gameId, bool testMode) {
  if (initStarted_) return;
  // Checked before initStarted_ is set, so a later call with a proper identifier can still start
  // the SDK.
  if (gameId.empty()) {
    Log::Errorf("{} ads: Initialize needs a game identifier", kNetworkName);
    return;
  }
  initStarted_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  placements_.clear();
  for (const PlacementSettings& p : settings().placements)
    placements_.push_back({p, false, -1.0});
  initAt_ = Time::unscaledTime() + settings().initDelay;
  Log::Infof("{} ads: initialising for game {}{}", kNetworkName, gameId_,
             testMode_ ? " (test mode)" : "");
}

PlacementSdk::Placement* PlacementSdk::Find(std::string_view name) {
  for (Placement& p : placements_) {
    if (p.settings.name == name) return &p;
  }
  return nullptr;
}

const PlacementSdk::Placement* PlacementSdk::Find(std::string_view name) const {
  return const_cast<PlacementSdk*>(this)->Find(name);
}

bool PlacementSdk::IsReady(std::string_view placement) const {
  const Placement* p = Find(placement);
  return initialized_ && p && p->ready;
}

// Queues the callback instead of calling it, so the game does not get its result while still
// inside Show.
void PlacementSdk::Fail(ResultCallback onResult, const std::string& why) {
  Log::Warningf("{} ads: {}", kNetworkName, why);
  if (onResult) failures_.push_back(std::move(onResult));
}

void PlacementSdk::Show(std::string_view placement, ResultCallback onResult) {
  // The callback below outlives this call, so it needs its own copy of the viewed text.
  const std::string name(placement);
  Placement* p = Find(placement);
  if (!initialized_)
    return Fail(std::move(onResult), "cannot show '" + name + "' before initialisation");
  if (!p) return Fail(std::move(onResult), "no placement called '" + name + "'");
  if (p->settings.banner) return Fail(std::move(onResult), "'" + name + "' is a banner placement");
  if (!p->ready) return Fail(std::move(onResult), "'" + name + "' is not ready");
  const PlacementSettings s = p->settings;
  const AdScreenKind kind = s.skippable ? AdScreenKind::Video : AdScreenKind::RewardedVideo;
  const bool fails = DrawFill(s.fail);
  // A failing 15 s video breaks off after 1 s, a failing 0.5 s one at its normal end.
  const float length = fails ? std::min(PlacementSettings::kFailAfter, s.length) : s.length;
  // The lambda copies onResult, which leaves the original to be queued if the screen refuses the
  // ad.
  const bool shown = AdScreen::Get().Begin(
      kNetworkName, kind, name, length, s.skippable, [this, name, onResult, fails](bool watched) {
        // The placement loads its next ad; then the game hears how this one went.
        if (Placement* shownPlacement = Find(name)) {
          shownPlacement->loadAt = Time::unscaledTime() + settings().loadDelay;
        }
        if (fails) Log::Warningf("{} ads: '{}' broke off while playing", kNetworkName, name);
        // A drawn failure outranks watched, since the shortened video may well have run to its
        // end.
        const ShowResult result = fails     ? ShowResult::Failed
                                  : watched ? ShowResult::Finished
                                            : ShowResult::Skipped;
        if (onResult) onResult(result);
      });
  if (!shown) {
    // The ad screen has said why.
    if (onResult) failures_.push_back(std::move(onResult));
    return;
  }
  // Cleared only after a successful start, so a refused show keeps its loaded ad. No load is under
  // way until the ad ends.
  p->ready = false;
}

void PlacementSdk::ShowBanner(std::string_view placement) {
  const Placement* p = Find(placement);
  if (!initialized_ || !p || !p->settings.banner || !p->ready) {
    Log::Warningf("{} ads: banner '{}' is not ready", kNetworkName, placement);
    return;
  }
  banner_ = std::string(placement);
}

void PlacementSdk::HideBanner() {
  banner_.clear();
}

// True with probability fill; also used for the chance of a failing show. At 0 and 1 the generator
// is not advanced. With fill 0.3, a draw of 0.25 succeeds and 0.3 does not.
bool PlacementSdk::DrawFill(float fill) {
  if (fill >= 1.0f) return true;
  if (fill <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < fill;
}

void PlacementSdk::AfterRoutines() {
  const double now = Time::unscaledTime();
  // The small tolerance keeps rounding in the summed times from costing an extra frame.
  if (initStarted_ && !initialized_ && now + 1e-6 >= initAt_) {
    initialized_ = true;
    // Counted from the planned time, not from now, so a late frame adds no delay: Initialize at
    // 10.0 with delays of 0.5 and 1.0 makes loads due at 11.5.
    for (Placement& p : placements_)
      p.loadAt = initAt_ + settings().loadDelay;
  }
  for (Placement& p : placements_) {
    if (p.loadAt < 0.0 || now + 1e-6 < p.loadAt) continue;
    if (DrawFill(p.settings.fill)) {
      p.ready = true;
      p.loadAt = -1.0;
    } else {
      p.loadAt = now + settings().retryDelay;
    }
  }
  std::vector<ResultCallback> failures;
  // A callback may call Show and queue another failure; the swap keeps that out of the list being
  // walked and leaves it for the next call.
  failures.swap(failures_);
  for (const ResultCallback& f : failures)
    f(ShowResult::Failed);
}

}  // namespace engine
