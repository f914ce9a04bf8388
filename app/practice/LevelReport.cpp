#include "app/practice/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "rules/RuleManager.h"

namespace app {

bool LevelReport::AfterFrame() {
  RuleManager* rules = RuleManager::instance.get();
  if (!rules) return false;
  if (watched_.get() != rules) {  // a new level
    watched_ = rules;
    started_ = false;
    reported_ = false;
  }
  if (!started_ && rules->isGameStarted()) {
    started_ = true;
    startTime_ = engine::Time::time();
  }
  if (reported_ || !rules->isGameFinished()) return false;
  reported_ = true;
  const double seconds = started_ ? engine::Time::time() - startTime_ : 0.0;
  // The line tells the counters as they stood when the outcome was decided: eliminations
  // reported later in the same physics step still raise the raw counter past its quota.
  const int eliminated = std::min(rules->currentElimination, rules->eliminationAmount);
  const std::string line = fmt::format(
      "level {} finished: outcome={} place={} qualified={}/{} eliminated={}/{} time={:.1f}s\n",
      engine::World::Current().activeSceneName(), rules->isPlayerWin ? "win" : "lose",
      rules->PlayerPlace(), rules->currentQualified, rules->qualifiedAmount, eliminated,
      rules->eliminationAmount, seconds);
  last_ = {engine::World::Current().activeSceneName(), rules->isPlayerWin, seconds};
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
  return true;
}

}  // namespace app
