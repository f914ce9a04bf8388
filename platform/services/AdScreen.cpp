/*
 * Runs one simulated full-screen ad at a time, measured in unscaled time while the game's time
 * scale is 0. Begin stores the ad and its callback; End finishes it, called by Close or by
 * AfterRoutines once the length has passed.
 */
#include "platform/services/AdScreen.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

namespace {
const char* KindName(AdScreenKind kind) {
  switch (kind) {
    case AdScreenKind::Interstitial:
      return "interstitial";
    case AdScreenKind::RewardedVideo:
      return "rewarded video";
    case AdScreenKind::Video:
      return "video";
  }
  return "ad";
}
}  // namespace

AdScreen& AdScreen::Get() {
  return World::Current().GetSystem<AdScreen>();
}

bool AdScreen::Begin(std::string network, AdScreenKind kind, std::string adId, float length,
                     bool closable, Ended ended) {
  if (showing_) {
    Log::Warningf("{} ads: cannot show '{}' while another ad is on show", network, adId);
    return false;
  }
  showing_ = true;
  kind_ = kind;
  network_ = std::move(network);
  adId_ = std::move(adId);
  length_ = std::max(0.0f, length);
  closable_ = closable;
  startedAt_ = Time::unscaledTime();
  ended_ = std::move(ended);
  // A full-screen ad stops the game, as the phone's SDKs do by taking over the screen.
  savedTimeScale_ = Time::timeScale();
  Time::set_timeScale(0.0f);
  Log::Infof("{} ads: showing {} '{}' for {} s", network_, KindName(kind_), adId_, length_);
  return true;
}

bool AdScreen::Close() {
  if (!showing_ || !closable_) return false;
  End(false);
  return true;
}

float AdScreen::remaining() const {
  if (!showing_) return 0.0f;
  const double left = startedAt_ + length_ - Time::unscaledTime();
  return static_cast<float>(std::max(0.0, left));
}

void AdScreen::AfterRoutines() {
  // The small slack lets a frame that falls a rounding error short still count: an ad of 5 s begun
  // at 10 ends from 14.999999 on.
  if (showing_ && Time::unscaledTime() + 1e-6 >= startedAt_ + length_) End(true);
}

void AdScreen::End(bool watchedToEnd) {
  showing_ = false;
  // Give the game its time back, unless someone else has set it meanwhile.
  if (Time::timeScale() == 0.0f) Time::set_timeScale(savedTimeScale_);
  Log::Infof("{} ads: {} '{}' {}", network_, KindName(kind_), adId_,
             watchedToEnd ? "watched to the end" : "closed early");
  // The callback is moved out before it runs because it may call Begin, which stores a new one in
  // ended_. showing_ is already false and the time scale restored, so the next ad starts from a
  // clean state.
  Ended ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(watchedToEnd);
}

}  // namespace engine
