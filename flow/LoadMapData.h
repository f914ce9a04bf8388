#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "rules/RuleManager.h"

/// What the loading screen shows of one level: its name, a tip, a preview picture taken from
/// the level, and its kind. Must agree with the level scene's RuleManager::gameType.
struct LoadMapData {
  std::string name;
  std::string tip;
  engine::Ref<engine::Sprite> review;
  RuleManager::GameType gameType = RuleManager::GameType::Qualified;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("tip", tip);
    v("review", review);
    v("gameType", gameType);
  }
};
