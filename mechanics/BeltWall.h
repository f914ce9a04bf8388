#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

class Enemy;

/// A wall piece riding a belt shoves whoever stands in its way. The player's body is pushed by
/// physics and keeps its control, so a quick player can slide along the wall into a gap. A
/// bot's body is steered by its agent, which a moving wall cannot push: the bot is knocked
/// down (its body handed to physics) as the wall meets it, and again whenever it gets up while
/// the wall still touches it.
class BeltWall : public engine::Component {
  HR_COMPONENT(BeltWall)

  template <class V>
  void Reflect(V&) {}

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  /// Knocks down again every touching bot that is back on its feet.
  void FixedUpdate() override;

 private:
  std::vector<engine::Ref<Enemy>> touching_;
};
