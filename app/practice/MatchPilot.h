#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "app/practice/LevelReport.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine
class RuleManager;

namespace app {

/// The pilot of whole matches (hatrush --autoplay from the boot scene): it takes the screens as
/// a player would, tapping their buttons through the user interface's event system: play on
/// the home screen, the close button of an advert as soon as it may be closed, the loot chest's
/// claim, "next" after a won level, and home when a match is over. (The level pilots steer the
/// contestant meanwhile.) When a match ends it writes one line,
///   "match finished: outcome=win levels=5 place=1 coins=+350 time=512.3s"
/// (outcome win for a final victory, else lose; the levels played; the podium place at a final
/// victory, else the rank the lose panel shows; the coins gained in the match; the game seconds
/// from the tap on play to the final or lose panel), and after the last match, if asked, a
/// table per level: times played, player wins, shortest and longest game time.
class MatchPilot {
 public:
  /// Plays matches matches; a table follows the last line when table is set.
  MatchPilot(std::FILE* out, int matches, bool table);

  /// Call before every frame: looks at the screen and taps what a player would tap now.
  void BeforeFrame();
  /// Call after every frame with the level report; true once every match has been played and
  /// the game is back on the home screen.
  bool AfterFrame(const LevelReport& report, bool levelReported);

  int matchesPlayed() const { return played_; }
  /// The game has stayed on one scene for longer than any screen or level lasts (a missing
  /// scene, a button that does nothing): the run should end with stuckMessage().
  bool stuck() const;
  std::string stuckMessage() const;

 private:
  /// Per level: times played, player wins, shortest and longest game time.
  struct LevelStats {
    int played = 0;
    int wins = 0;
    double shortest = 0.0;
    double longest = 0.0;
  };

  void OnHome();
  void OnResult(RuleManager& rules);
  /// Taps the middle of button through the event system, once the pilot's hand is free.
  bool Tap(engine::Button* button);
  /// The pilot has looked at the current screen long enough to act (real seconds).
  bool Ready() const;
  void Wait(double realSeconds);
  void FinishMatch(RuleManager& rules, bool win);
  void WriteTable() const;

  std::FILE* out_;
  int matches_;
  bool table_;
  int played_ = 0;

  /// Real time from which the pilot may tap again.
  double handFreeAt_ = 0.0;
  /// The screen the pilot looks at, and since when (real seconds).
  std::string screen_;
  double screenSince_ = 0.0;

  bool inMatch_ = false;
  double matchStart_ = 0.0;
  int coinsAtStart_ = 0;
  int levels_ = 0;
  engine::Ref<RuleManager> counted_;
  /// The level whose result the pilot has started reading.
  engine::Ref<RuleManager> read_;
  /// The result the match ended on has been written.
  engine::Ref<RuleManager> finished_;
  bool done_ = false;
  std::map<std::string, LevelStats> stats_;
};

}  // namespace app
