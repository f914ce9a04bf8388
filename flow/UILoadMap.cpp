#include "flow/UILoadMap.h"

#include <string>

#include "flow/PlayerMatchManager.h"
#include "platform/core/SceneManager.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(UILoadMap, "UILoadMap")

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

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
  const LoadMapData& d = loadMapDatas.at(static_cast<size_t>(match.curL));
  if (mapTip) mapTip->text = d.tip;
  if (mapName) mapName->text = d.name;
  if (mapReview) mapReview->sprite = d.review;
  Show(race, false);
  Show(survival, false);
  if (d.gameType == RuleManager::GameType::Qualified) Show(race, true);
  if (d.gameType == RuleManager::GameType::Elimination) Show(survival, true);
}
