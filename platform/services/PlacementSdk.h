#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/PlacementSdkSettings.h"

namespace engine {

/// How a shown placement ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// The simulator of the placement network (ads addressed by placement names, under a game
/// identifier). After Initialize, each placement loads an ad (filled or not, as its settings
/// say) and is then ready; Show plays it on the AdScreen (the game pauses) and reports Finished,
/// Skipped (closed early) or Failed (not ready, unknown, screen taken) through its result
/// callback, after which the placement loads its next ad. Banner placements are shown with
/// ShowBanner. Everything happens in the frame's after-routines phase, on real time.
class PlacementSdk : public EngineSystem {
 public:
  /// The network's name in logs and analytics.
  static constexpr const char* kNetworkName = "Placement";
  static constexpr const char* kSettingsAsset = "PlacementSdkSettings";
  using ResultCallback = std::function<void(ShowResult)>;

  /// The current world's simulator, created on first use.
  static PlacementSdk& Get();
  PlacementSdk();

  /// The settings asset, read on first use; without one, PlacementSdkSettings::Defaults (with a
  /// warning). A value out of range is a ContentError.
  const PlacementSdkSettings& settings();
  /// Replaces the settings (tests, tools); takes effect at Initialize.
  void set_settings(const PlacementSdkSettings& settings);

  /// Starts the SDK for a game identifier; ready to load after initDelay. Later calls do
  /// nothing; an empty identifier is an error and starts nothing.
  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  /// True when the placement has an ad loaded and can be shown.
  bool IsReady(std::string_view placement) const;
  /// Shows a ready video placement; onResult (may be empty) is called with the result once it
  /// ends; a show that cannot start reports Failed in this frame's after-routines phase.
  void Show(std::string_view placement, ResultCallback onResult = {});
  /// Shows a ready banner placement at the bottom of the screen; otherwise a warning.
  void ShowBanner(std::string_view placement);
  void HideBanner();
  bool bannerShowing() const { return !banner_.empty(); }
  const std::string& bannerPlacement() const { return banner_; }

  void AfterRoutines() override;

 private:
  struct Placement {
    PlacementSettings settings;
    bool ready = false;
    double loadAt = -1.0;  // real seconds at which the next load ends; -1: none under way
  };
  Placement* Find(std::string_view name);
  const Placement* Find(std::string_view name) const;
  void Fail(ResultCallback onResult, const std::string& why);
  bool DrawFill(float fill);

  std::unique_ptr<PlacementSdkSettings> settings_;
  std::vector<Placement> placements_;
  std::string gameId_;
  bool testMode_ = false;
  bool initStarted_ = false;
  bool initialized_ = false;
  double initAt_ = 0.0;
  std::string banner_;
  std::vector<ResultCallback> failures_;
  std::mt19937 random_;
};

}  // namespace engine
