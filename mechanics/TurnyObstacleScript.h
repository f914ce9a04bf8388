#pragma once

#include <vector>

#include "mechanics/WallDifficulty.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

/// A holder that carries one obstacle on a turning wheel and swaps in a random obstacle of the
/// level's difficulty each time it turns under the floor (its world height below maxDistance).
/// Below the threshold it drops its obstacle and draws a new one every frame; the last one
/// drawn is the one that comes back up. It is built once, as the holder rises past the
/// threshold: the copies of the frames in between would ride unseen under the floor, and
/// building and tearing down their bodies every frame would cost more than the rest of a level.
class TurnyObstacleScript : public engine::Component {
  HR_COMPONENT(TurnyObstacleScript)

  /// Obstacle choices per difficulty.
  std::vector<engine::Ref<engine::GameObject>> turnyObstacleList_Easy;
  std::vector<engine::Ref<engine::GameObject>> turnyObstacleList_Medium;
  std::vector<engine::Ref<engine::GameObject>> turnyObstacleList_Hard;
  /// The obstacle currently mounted.
  engine::Ref<engine::GameObject> obstacle;
  /// World height (metres) below which the obstacle is swapped.
  float maxDistance = 0.0f;
  WallDifficulty difficulty = WallDifficulty::none;
  /// Index of the last choice.
  int randomObstacle = 0;

  template <class V>
  void Reflect(V& v) {
    v("turnyObstacleList_Easy", turnyObstacleList_Easy);
    v("turnyObstacleList_Medium", turnyObstacleList_Medium);
    v("turnyObstacleList_Hard", turnyObstacleList_Hard);
    v("obstacle", obstacle);
    v("maxDistance", maxDistance);
    v("difficulty", difficulty);
    const int d = static_cast<int>(difficulty);
    engine::CheckField(v, "difficulty", d >= 0 && d <= 3,
                       "expected 0 (none), 1 (easy), 2 (medium) or 3 (hard)");
  }

  /// Reports an empty choice list for the holder's difficulty (a level-building error).
  void Start() override;
  /// Below maxDistance: drops the mounted obstacle and draws the next; at the threshold on the
  /// way up: mounts the last one drawn.
  void Update() override;

 private:
  const std::vector<engine::Ref<engine::GameObject>>* Choices() const;
  /// Draws randomObstacle from the difficulty's list; false (and "Default case") for none.
  bool Draw();
  void Mount();

  bool drawn_ = false;
};
