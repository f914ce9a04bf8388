#pragma once

#include <vector>

#include "flow/LoadMapData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

/// The level loading screen of "_LoadMap": shows the coming level's name, tip, preview and
/// kind for a few seconds, then loads "Level_" + the match record's curL.
class UILoadMap : public engine::Component {
  HR_COMPONENT(UILoadMap)

  /// Seconds (game time) the screen stays before the level loads.
  float delayLoadScene = 5.0f;
  engine::Ref<engine::Label> mapTip;
  engine::Ref<engine::Label> mapName;
  /// Only its object is shown or hidden: shown from the second level of a match on.
  engine::Ref<engine::Label> nextUp;
  engine::Ref<engine::Image> mapReview;
  /// The race and survival badges.
  engine::Ref<engine::GameObject> race;
  engine::Ref<engine::GameObject> survival;
  /// One entry per level number.
  std::vector<LoadMapData> loadMapDatas;

  template <class V>
  void Reflect(V& v) {
    v("delayLoadScene", delayLoadScene);
    v("mapTip", mapTip);
    v("mapName", mapName);
    v("nextUp", nextUp);
    v("mapReview", mapReview);
    v("race", race);
    v("survival", survival);
    v("loadMapDatas", loadMapDatas);
  }

  /// Shows the coming level, waits delayLoadScene and loads it.
  void Start() override;
  /// Fills the screen from the entry of the match record's curL. A level number without an
  /// entry throws std::out_of_range.
  void LoadTip();

 private:
  engine::Routine ShowAndLoad();
};
