#include "app/practice/MatchPilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "flow/GameData.h"
#include "flow/PlayerSelectManager.h"
#include "flow/UIHome.h"
#include "gacha/GachaLoot.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rules/RuleManager.h"

namespace app {

namespace {

/// Real seconds a player looks at a new screen before tapping, and lets pass between taps.
constexpr double kLookSeconds = 0.8;
constexpr double kTapSeconds = 0.5;
/// Real seconds a player reads a level's result before tapping on.
constexpr double kResultSeconds = 1.5;
/// Game seconds after which one scene means the pilot is stuck: far beyond the longest level.
constexpr double kStuckSeconds = 900.0;

bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

/// The home screen's play control: the button bound to the home screen's scene load.
engine::Button* PlayButton() {
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    for (const engine::PersistentCall& call : button->onClick.calls) {
      if (call.action == "UIHome.Load") return button;
    }
  }
  return nullptr;
}

/// The button of a shown panel that takes the player home: the controller's own home or
/// champion's button, or one bound to its home action in the scene's data (the lose panel's).
engine::Button* HomeButton(const RuleManager& rules, const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return nullptr;
  for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>()) {
    if (rules.home == button || rules.nextChampion == button) return button;
    for (const engine::PersistentCall& call : button->onClick.calls) {
      if (call.action == "RuleManager.Home") return button;
    }
  }
  return nullptr;
}

/// The loot chest's claim button, once the prize shows (null before, and in levels without one).
engine::Button* LootClaimButton(const RuleManager& rules) {
  GachaLoot* loot = rules.gameObject()->GetComponentInChildren<GachaLoot>(true);
  if (!loot || !loot->claimBtn || !loot->claimBtn->gameObject()->activeInHierarchy())
    return nullptr;
  return loot->claimBtn.get();
}

/// The number a rank label shows ("7", "#7", "7th"), or fallback when it shows none.
int ShownRank(const RuleManager& rules, int fallback) {
  for (const engine::Ref<engine::Label>& label : rules.ranks) {
    if (!label || !label->gameObject()->activeInHierarchy()) continue;
    const std::string& text = label->text;
    auto digit = std::find_if(text.begin(), text.end(), [](char c) { return std::isdigit(c); });
    if (digit == text.end()) continue;
    return std::stoi(std::string(digit, text.end()));
  }
  return fallback;
}

/// The player's podium place at a final victory: the place whose name label shows the player's
/// name (the bots that finished before the player stand ahead of them).
int PodiumPlace(const RuleManager& rules) {
  const std::string& me = PlayerSelectManager::Data::instance().playerName;
  int place = 1;
  for (const engine::Ref<engine::Label>* name :
       {&rules.top1Name, &rules.top2Name, &rules.top3Name}) {
    if (*name && (*name)->text == me) return place;
    ++place;
  }
  return std::min(static_cast<int>(rules.qualifiedBots.size()) + 1, 3);
}

}  // namespace

MatchPilot::MatchPilot(std::FILE* out, int matches, bool table)
    : out_(out), matches_(matches), table_(table) {}

bool MatchPilot::Ready() const {
  return engine::Time::unscaledTime() >= handFreeAt_;
}

void MatchPilot::Wait(double realSeconds) {
  handFreeAt_ = std::max(handFreeAt_, engine::Time::unscaledTime() + realSeconds);
}

bool MatchPilot::Tap(engine::Button* button) {
  if (!button || !button->IsInteractable() || !button->gameObject()->activeInHierarchy())
    return false;
  if (!Ready()) return false;
  const auto* rect = button->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  engine::World::Current().GetSystem<engine::EventSystem>().Tap(rect->screenRect().center());
  Wait(kTapSeconds);
  return true;
}

void MatchPilot::BeforeFrame() {
  engine::World& world = engine::World::Current();
  if (world.activeSceneName() != screen_) {
    screen_ = world.activeSceneName();
    screenSince_ = engine::Time::time();
    Wait(kLookSeconds);
  }
  engine::AdScreen& ad = engine::AdScreen::Get();
  if (ad.showing()) {
    // An advert covers everything: close it as soon as it lets itself be closed.
    if (!ad.closable() || !Ready()) return;
    if (auto* overlay = engine::FindObjectOfType<engine::AdOverlay>())
      Tap(overlay->closeButton.get());
    return;
  }
  if (UIHome::instance) {
    OnHome();
    return;
  }
  if (RuleManager* rules = RuleManager::instance.get()) OnResult(*rules);
}

bool MatchPilot::stuck() const {
  return engine::Time::time() - screenSince_ > kStuckSeconds;
}

std::string MatchPilot::stuckMessage() const {
  return fmt::format("the pilot is stuck: the game stayed on the scene {} for {:.0f} s", screen_,
                     kStuckSeconds);
}

void MatchPilot::OnHome() {
  if (played_ >= matches_) {
    done_ = true;
    return;
  }
  if (inMatch_ || !Ready()) return;  // the tap on play is on its way
  if (!Tap(PlayButton())) return;
  inMatch_ = true;
  matchStart_ = engine::Time::time();
  coinsAtStart_ = GameData::instance().currency();
  levels_ = 0;
}

void MatchPilot::OnResult(RuleManager& rules) {
  if (!inMatch_ && finished_ != &rules) return;  // a level not started from the home screen
  if (counted_ != &rules) {
    counted_ = &rules;
    ++levels_;
  }
  if (!rules.isGameFinished()) return;
  const bool finalWin = Shown(rules.finalWinPanel);
  const bool over = finalWin || Shown(rules.losePanel);
  if (over && finished_ != &rules) {
    finished_ = &rules;
    FinishMatch(rules, finalWin);
  }
  if (read_ != &rules) {  // a player reads the result before tapping on
    read_ = &rules;
    Wait(kResultSeconds);
    return;
  }
  if (engine::Button* claim = LootClaimButton(rules)) {
    Tap(claim);  // the champion's chest: take the prize, then the final panel shows
    return;
  }
  if (over) {
    Tap(HomeButton(rules, finalWin ? rules.finalWinPanel : rules.losePanel));
    return;
  }
  if (Shown(rules.winPanel)) Tap(rules.next.get());
}

void MatchPilot::FinishMatch(RuleManager& rules, bool win) {
  ++played_;
  inMatch_ = false;
  const int coins = GameData::instance().currency() - coinsAtStart_;
  const std::string line = fmt::format(
      "match finished: outcome={} levels={} place={} coins={:+d} time={:.1f}s\n",
      win ? "win" : "lose", levels_, win ? PodiumPlace(rules) : ShownRank(rules, rules.startRank),
      coins, engine::Time::time() - matchStart_);
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

bool MatchPilot::AfterFrame(const LevelReport& report, bool levelReported) {
  if (levelReported) {
    const LevelReport::Outcome& o = report.last();
    LevelStats& s = stats_[o.scene];
    s.shortest = s.played == 0 ? o.seconds : std::min(s.shortest, o.seconds);
    s.longest = s.played == 0 ? o.seconds : std::max(s.longest, o.seconds);
    ++s.played;
    if (o.win) ++s.wins;
  }
  if (!done_) return false;
  if (table_) WriteTable();
  return true;
}

void MatchPilot::WriteTable() const {
  std::string text = fmt::format("{:<10} {:>6} {:>5} {:>9} {:>9}\n", "level", "played", "wins",
                                 "shortest", "longest");
  for (const auto& [scene, s] : stats_) {
    text += fmt::format("{:<10} {:>6} {:>5} {:>8.1f}s {:>8.1f}s\n", scene, s.played, s.wins,
                        s.shortest, s.longest);
  }
  std::fputs(text.c_str(), out_);
  std::fflush(out_);
}

}  // namespace app
