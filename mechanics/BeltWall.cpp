#include "mechanics/BeltWall.h"

#include "mechanics/Contestants.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(BeltWall, "BeltWall")

void BeltWall::OnCollisionEnter(const engine::Collision& collision) {
  KnockDown(collision.gameObject());
}
