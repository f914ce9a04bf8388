#pragma once

#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {

/// What a full-screen ad shows.
enum class AdScreenKind { Interstitial, RewardedVideo, Video };

/// The full-screen ad on show, shared by both ad SDK simulators: at most one at a time. While
/// it shows, the game is paused (time scale 0); it ends after its length in real seconds, or
/// earlier when the viewer closes it, and then gives the game back its time scale. The
/// windowed overlay draws it from this state (kind, network, remaining seconds, whether the
/// close button works).
class AdScreen : public EngineSystem {
 public:
  /// Called when the ad ends: watchedToEnd is false when the viewer closed it early.
  using Ended = std::function<void(bool watchedToEnd)>;

  /// The current world's ad screen, created on first use.
  static AdScreen& Get();

  /// Shows an ad for length real seconds and pauses the game. False (nothing shown) while
  /// another ad is on show.
  bool Begin(std::string network, AdScreenKind kind, std::string adId, float length, bool closable,
             Ended ended);
  /// The viewer's close (skip) button: ends the ad now, not watched to the end. False when no
  /// ad shows or this one cannot be closed.
  bool Close();

  bool showing() const { return showing_; }
  AdScreenKind kind() const { return kind_; }
  const std::string& network() const { return network_; }
  const std::string& adId() const { return adId_; }
  float length() const { return length_; }
  bool closable() const { return closable_; }
  /// Real seconds until the ad ends by itself (0 when none shows).
  float remaining() const;

  void AfterRoutines() override;

 private:
  void End(bool watchedToEnd);

  bool showing_ = false;
  AdScreenKind kind_ = AdScreenKind::Interstitial;
  std::string network_;
  std::string adId_;
  float length_ = 0.0f;
  bool closable_ = false;
  double startedAt_ = 0.0;
  float savedTimeScale_ = 1.0f;
  Ended ended_;
};

}  // namespace engine
