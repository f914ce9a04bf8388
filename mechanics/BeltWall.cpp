#include "mechanics/BeltWall.h"

#include <algorithm>

#include "actors/Enemy.h"
#include "mechanics/Contestants.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(BeltWall, "BeltWall")

namespace {

Enemy* BotOf(const engine::Collision& collision) {
  return dynamic_cast<Enemy*>(ContestantOf(collision.gameObject()));
}

}  // namespace

void BeltWall::OnCollisionEnter(const engine::Collision& collision) {
  Enemy* bot = BotOf(collision);
  if (!bot) return;
  if (std::find(touching_.begin(), touching_.end(), bot) == touching_.end()) {
    touching_.emplace_back(bot);
  }
  if (!bot->isBlockControl) bot->DeactiveControl();
}

void BeltWall::OnCollisionExit(const engine::Collision& collision) {
  Enemy* bot = BotOf(collision);
  std::erase_if(touching_, [&](const engine::Ref<Enemy>& t) { return !t || t.get() == bot; });
}

void BeltWall::FixedUpdate() {
  std::erase_if(touching_, [](const engine::Ref<Enemy>& t) { return !t; });
  for (const engine::Ref<Enemy>& bot : touching_) {
    if (!bot->isBlockControl) bot->DeactiveControl();
  }
}
