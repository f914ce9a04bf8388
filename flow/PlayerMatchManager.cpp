/*
 * Runs the match-making screen up to the scene change. Start builds the portrait entries,
 * CreateMatch dresses one studio figure for each, and ShowSelectedCharacter adds the player. Two
 * counts drive the rest: _matching falls as slots finish and starts StartGame at zero, while
 * _qualified rises as portraits are seen and fills the label. Data::isNewMatch must stay unchanged
 * until StartGame runs, because the bots, the portraits and the total are all chosen by it.
 */
#include "flow/PlayerMatchManager.h"

#include <algorithm>
#include <random>

#include "actors/Character.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "ads/GameEvents.h"
#include "flow/GameConfig.h"
#include "flow/MatchItem.h"
#include "flow/MatchPairRender.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/Delegate.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(PlayerMatchManager, "PlayerMatchManager")

namespace {

/// Real seconds from a portrait popping in to its count, with a little to spare.
constexpr double kCountingTime = 1.5;

/// Where the studio of bot slot i stands: far from the visible scene, one slot apart from the
/// next so that no studio camera films a neighbour.
engine::Vec3 StudioPosition(int i) {
  // Only x differs between slots: slot 0 stands at x 1000 and slot 3 at x 1300, both with y and z
  // at 1000.
  return engine::Vec3{1000.0f + 100.0f * static_cast<float>(i), 1000.0f, 1000.0f};
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// Why one bot of the match could not be put into a level, or "".
std::string BotProblem(const CharacterInfo& bot, const std::string& path) {
  const GameConfig::Data& config = GameConfig::Require().data;
  const int characters = static_cast<int>(config.characters.size());
  // This check must come before the part count below, which uses the id as an index into the
  // characters.
  if (bot.id < 0 || bot.id >= characters) {
    return path + "/id: expected a character id from 0 to " + std::to_string(characters - 1) +
           ", found " + std::to_string(bot.id);
  }
  const int hats = static_cast<int>(config.shopDataBase.itemsEquipt.size());
  // With 5 hats in the catalogue, -1 to 4 pass and 5 is reported.
  if (bot.hatId < -1 || bot.hatId >= hats) {
    return path + "/hatId: expected -1 (no hat) or a hat from 0 to " + std::to_string(hats - 1) +
           ", found " + std::to_string(bot.hatId);
  }
  const int parts = config.characters[static_cast<size_t>(bot.id)]->SkinPartCount();
  // Only too few colours are a problem; a list longer than the figure's parts passes.
  if (static_cast<int>(bot.colors.size()) < parts) {
    return path + "/colors: expected a colour for each of the figure's " + std::to_string(parts) +
           " parts, found " + std::to_string(bot.colors.size());
  }
  return "";
}

}  // namespace

int PlayerMatchManager::GetAvailableLevel() {
  const int maxLevel = GameConfig::Require().data.maxLevel;
  const std::vector<int>& played = Data::instance().playedLevels;
  if (static_cast<int>(played.size()) >= maxLevel) return engine::Random::Range(0, maxLevel);
  // Fewer played entries than levels means at least one level is missing from the list, even if it
  // holds duplicates, so unplayed cannot end up empty. With maxLevel 5 and levels 0 and 3 played,
  // the draw is among 1, 2 and 4.
  std::vector<int> unplayed;
  for (int level = 0; level < maxLevel; ++level) {
    if (!Contains(played, level)) unplayed.push_back(level);
  }
  return unplayed.at(
      static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unplayed.size()))));
}

void PlayerMatchManager::CreateNewMatchIfNotExist() {
  Data& match = Data::instance();
  if (!match.isNewMatch) return;
  // Three stored bots give the ids 0, 1 and 2. They are appended, so this relies on qualified
  // being empty when a new match opens.
  for (size_t i = 0; i < match.matchesCharacters.size(); ++i) {
    match.qualified.push_back(static_cast<int>(i));
  }
  match.isNewMatch = false;
  match.curL = GetAvailableLevel();
  // This replaces the level drawn above and has to happen before the push below, so that the level
  // recorded as played is the one in curL.
  if (match.firstTime) {
    match.firstTime = false;
    match.curL = 0;
  }
  match.playedLevels.push_back(match.curL);
}

void PlayerMatchManager::set_matching(int value) {
  _matching = value;
  // The start count keeps a further call with zero or less from starting a second StartGame and
  // loading the scene twice.
  if (_matching > 0 || startGameCount_ > 0) return;
  ++startGameCount_;
  StartRoutine(StartGame());
}

void PlayerMatchManager::SaveCharacter(const CharacterInfo& info) {
  Data::instance().matchesCharacters.push_back(info);
}

void PlayerMatchManager::UpdateQualified() {
  if (!qualified) return;
  qualified->text = std::to_string(_qualified) + "/" + std::to_string(qualifiedAmount);
}

void PlayerMatchManager::Start() {
  // Entries are made in the order of renders, so matchItems[i] and renders[i] belong to the same
  // slot; CreateMatch depends on that pairing.
  for (const engine::Ref<engine::Texture>& render : renders) {
    if (!matchItem) break;
    MatchItem* entry = engine::Instantiate(*matchItem, matchItemHolder.get());
    entry->gameObject()->SetActive(true);
    if (entry->playerRender) entry->playerRender->texture = render.get();
    matchItems.emplace_back(entry);
  }
  if (playerName) playerName->text = PlayerSelectManager::Data::instance().playerName;
  CreateMatch();
  const Data& match = Data::instance();
  // CreateMatch leaves isNewMatch as it was, so it can still decide the total here. With 9
  // textures a new match shows 10 contestants; a continuing one with 4 bots left shows 5, the
  // player being the extra one.
  const size_t bots = match.isNewMatch ? renders.size() : match.qualified.size();
  qualifiedAmount = static_cast<int>(bots) + 1;
  UpdateQualified();
  ShowSelectedCharacter();
  GameEvents::Send(DesignEvent::Matching);
}

void PlayerMatchManager::CreateMatch() {
  const size_t n = matchItems.size();
  const GameConfig::Data& config = GameConfig::Require().data;
  std::mt19937 generator = engine::Random::NewGenerator();
  // Taking both shuffled index lists from the front gives each slot a different name and hat. The
  // at() calls below throw if the configuration has fewer names or hats than slots, even in a
  // continuing match, where LoadCharacter ignores both values.
  const std::vector<size_t> names = ShuffledOrder(config.characterNames.size(), generator);
  const std::vector<size_t> hats = ShuffledOrder(config.shopDataBase.items.size(), generator);
  // A new match numbers its bots from 0: a list left over from an interrupted screen would
  // shift every qualified id.
  Data& match = Data::instance();
  if (match.isNewMatch) match.matchesCharacters.clear();
  // One share per slot and one for the player. It must be set before the loop, since a bot that
  // sits out lowers it during LoadCharacter. The player's share is returned only by the delayed
  // callback in ShowSelectedCharacter, so StartGame cannot begin while figures are still being
  // made.
  set_matching(static_cast<int>(renders.size()) + 1);
  for (size_t i = 0; i < n; ++i) {
    const int id = static_cast<int>(i);
    MatchPairRender* figure = engine::Instantiate(*matchPairRender, StudioPosition(id),
                                                  matchPairRender->transform()->rotation());
    figure->gameObject()->SetActive(true);
    figure->LoadCharacter(id, renders[i].get(), matchItems[i].get(),
                          config.characterNames.at(names.at(i)), static_cast<int>(hats.at(i)));
  }
}

void PlayerMatchManager::ShowSelectedCharacter() {
  if (!player) return;
  engine::Transform* figure = player->transform();
  figure->set_localScale(engine::Vec3{0.0f});
  const GameConfig::Data& config = GameConfig::Require().data;
  const int lastHat = static_cast<int>(config.shopDataBase.itemsEquipt.size()) - 1;
  Character* model = player->LoadCharacter(PlayerSelectManager::Data::instance().currentCharacter);
  // The cap works only from above: with 5 hats a worn item 7 becomes 4, while -1 stays -1.
  model->LoadHat(std::min(ShopManager::Data::instance().equiptItem, lastHat));
  model->transform()->set_localPosition(model->transform()->localPosition() +
                                        model->homeSelectOffset);
  if (engine::Animator* animator = model->animator()) animator->SetBool("isFlying", true);
  // The figure stays at scale zero until this callback, which returns the player's share of
  // matching and counts the player as shown.
  Tavi::Delegate::Schedule(this, 1.0f, [this] {
    set_matching(matching() - 1);
    _qualified += 1;
    UpdateQualified();
    if (player) engine::Tweens::Scale(player->transform(), 1.0f, 1.0f).SetRealTime();
  });
}

engine::Routine PlayerMatchManager::StartGame() {
  // The match is opened only now, when every slot has already made its choice by isNewMatch;
  // opening it earlier would make the screen treat new bots as stored ones.
  CreateNewMatchIfNotExist();
  // The last portrait counts itself a second after it pops in: the full lobby stays on the
  // screen for delayStartGame from then on, rather than leaving with its last count unseen.
  // A record naming a bot without a slot never fills the counter: the wait is bounded.
  const double countedBy = engine::Time::unscaledTime() + kCountingTime;
  // If the last slot finishes at 3.0 s, its portrait is counted at about 4.0 s and the wait ends
  // by itself from 4.5 s on. Both times are unscaled, so a change of game speed does not affect
  // this bound.
  co_await engine::WaitWhile{[this, countedBy] {
    return _qualified < qualifiedAmount && engine::Time::unscaledTime() < countedBy;
  }};
  co_await engine::WaitSeconds{delayStartGame};
  engine::SceneManager::LoadScene(loadMapScene);
}

std::string PlayerMatchManager::Data::Problem() const {
  const int bots = static_cast<int>(matchesCharacters.size());
  // Returns the first problem found, ids before bots. With 9 stored bots the ids 0 to 8 pass, and
  // a 9 in third place is reported under /qualified/2.
  for (size_t i = 0; i < qualified.size(); ++i) {
    if (qualified[i] >= 0 && qualified[i] < bots) continue;
    return "/qualified/" + std::to_string(i) + ": the match holds no bot " +
           std::to_string(qualified[i]) + " (it has " + std::to_string(bots) + ")";
  }
  for (size_t i = 0; i < matchesCharacters.size(); ++i) {
    std::string problem =
        BotProblem(matchesCharacters[i], "/matchesCharacters/" + std::to_string(i));
    if (!problem.empty()) return problem;
  }
  return "";
}
