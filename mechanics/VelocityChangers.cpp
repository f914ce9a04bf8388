/*
 * Writes one speed into both referenced spawners; each reference is tested by itself, so one empty
 * slot does not stop the other.
 */
#include "mechanics/VelocityChangers.h"

#include "mechanics/CrossyCarSpawnerScript.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(VelocityChangers, "VelocityChangers")

void VelocityChangers::SetSpeed(float speed) {
  if (CrossyCarSpawnerScript* lane = velocityScript1.get()) lane->speed = speed;
  if (CrossyCarSpawnerScript* lane = velocityScript2.get()) lane->speed = speed;
}
