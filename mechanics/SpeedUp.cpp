/*
 * Counts round time only between game start and finish and raises the beam's speed in steps.
 */
#include "mechanics/SpeedUp.h"

#include <algorithm>
#include <cmath>

#include "mechanics/Rotating.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(SpeedUp, "SpeedUp")

void SpeedUp::Update() {
  const RuleManager* rules = RuleManager::instance.get();
  if (!rules || !rules->isGameStarted() || rules->isGameFinished()) return;
  roundTime_ += engine::Time::deltaTime();
  if (every <= 0.0f || roundTime_ < every * static_cast<float>(steps_ + 1)) return;
  ++steps_;
  Rotating* beam = GetComponent<Rotating>();
  if (!beam) return;
  const float faster = std::min(std::abs(beam->speed) + step, maxSpeed);
  // Keeps the sign, so -40 with step 5 becomes -45. The max protects a beam already above the cap:
  // 150 with maxSpeed 120 stays 150.
  beam->speed = std::copysign(std::max(faster, std::abs(beam->speed)), beam->speed);
}
