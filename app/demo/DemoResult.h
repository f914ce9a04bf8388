#pragma once

#include "platform/core/Component.h"

namespace app {

/// Ends the level of its scene as soon as the count-down is over, so that a result screen can
/// be seen without playing: a match of bots held in memory only (nothing is saved), levelsPlayed
/// levels into it with wins already won, then botsBefore bots finish and the player either
/// qualifies (outcome 0) or is knocked out (outcome 1). With few enough places left the win is
/// the final victory and its podium. With a video, the placement network is started first and
/// the level decided once its rewarded video is ready, so the reward buttons show.
class DemoResult : public engine::Component {
  HR_COMPONENT(DemoResult)
  /// 0 the player qualifies, 1 the player is out.
  int outcome = 0;
  /// Bots in the match's level.
  int bots = 31;
  /// Levels of the match so far, this one included (3.1's quota table: 5 leaves 3 places).
  int levelsPlayed = 1;
  /// Levels already won in this match before this one.
  int wins = 0;
  /// Bots that reach the finish before the player.
  int botsBefore = 4;
  /// Wait for a rewarded video before deciding the level.
  bool withVideo = true;

  template <class V>
  void Reflect(V& v) {
    v("outcome", outcome);
    v("bots", bots);
    v("levelsPlayed", levelsPlayed);
    v("wins", wins);
    v("botsBefore", botsBefore);
    v("withVideo", withVideo);
  }
  void Awake() override;
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace app
