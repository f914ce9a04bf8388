#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// A pipe bridge that sheds its pieces: at level start and then every 20 seconds a random
/// piece stops colliding and falls away (a piece already gone may be picked again).
class PipesDown : public engine::Component {
  HR_COMPONENT(PipesDown)

  /// The pipe's pieces: every rigid body on its object and below it.
  std::vector<engine::Ref<engine::Rigidbody>> allMyParts;
  /// The last piece chosen, and how many drops there have been.
  int whatPart = 0;
  int howMuchPartsItDrops = 0;

  /// Drops a random piece: its collider becomes a trigger, gravity takes it.
  void DroppingParts();

  /// Collects the pieces, drops the first at once and starts the 20-second drops.
  void Start() override;
};
