/*
 * Polls the rule manager each frame and, once the game has started, enables its object's disabled
 * components.
 */
#include "mechanics/StartWithLevel.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(StartWithLevel, "StartWithLevel")

void StartWithLevel::Update() {
  if (started_) return;
  const RuleManager* rules = RuleManager::instance.get();
  if (!rules || !rules->isGameStarted()) return;
  // Latched first, so a component disabled later is not switched on again.
  started_ = true;
  for (const auto& component : gameObject()->components()) {
    if (!component->enabled()) component->set_enabled(true);
  }
}
