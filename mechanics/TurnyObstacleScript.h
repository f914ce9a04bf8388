#pragma once

#include <vector>

#include "mechanics/WallDifficulty.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

/// A holder that carries one obstacle on a turning wheel and swaps in a random obstacle of the
/// level's difficulty each time it turns under the floor (its world height below maxDistance).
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
  /// Below maxDistance: removes the mounted obstacle and mounts a fresh random one.
  void Update() override;

 private:
  const std::vector<engine::Ref<engine::GameObject>>* Choices() const;
  void Mount(const std::vector<engine::Ref<engine::GameObject>>& choices, bool alignToHolder);
};
