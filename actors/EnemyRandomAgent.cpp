/*
 * Redraws rand between min and max, overwriting the previous draw.
 */
#include "actors/EnemyRandomAgent.h"

#include "platform/core/Random.h"

void EnemyRandomAgent::RandNext() {
  rand = engine::Random::Range(min, max);
}
