/*
 * Fills the loading screen from the match record, lets it stand for the delay, then switches to
 * the level scene. Start launches a single routine for this. The tip and the scene name both come
 * from the record's curL, but the scene name is read only after the wait.
 */
#include "flow/UILoadMap.h"

#include <string>

#include "flow/PlayerMatchManager.h"
#include "platform/core/SceneManager.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(UILoadMap, "UILoadMap")

void UILoadMap::Start() {
  StartRoutine(ShowAndLoad());
}

engine::Routine UILoadMap::ShowAndLoad() {
  LoadTip();
  co_await engine::WaitSeconds{delayLoadScene};
  engine::SceneManager::LoadScene("Level_" +
                                  std::to_string(PlayerMatchManager::Data::instance().curL));
}

void UILoadMap::LoadTip() {
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  if (nextUp) nextUp->gameObject()->SetActive(match.playedLevels.size() > 1);
  // The lookup is bounds-checked; a negative curL turns into a huge index in the cast and throws
  // as well.
  const LoadMapData& d = loadMapDatas.at(static_cast<size_t>(match.curL));
  if (mapTip) mapTip->text = d.tip;
  if (mapName) mapName->text = d.name;
  if (mapReview) mapReview->sprite = d.review;
  // Both badges go off first, so a game type other than the two below leaves neither showing.
  engine::SetShown(race.get(), false);
  engine::SetShown(survival.get(), false);
  if (d.gameType == RuleManager::GameType::Qualified) engine::SetShown(race.get(), true);
  if (d.gameType == RuleManager::GameType::Elimination) engine::SetShown(survival.get(), true);
}
