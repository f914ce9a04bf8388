#pragma once

#include <string>
#include <vector>

#include "mechanics/WallDifficulty.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

/// A belt of wall pieces that circulates through the course like a tank track. Generate, an
/// authoring tool (hatrush author), builds numberOfObjs holders named "offset" under the belt,
/// spread evenly along the loop, each with a conveyor-loop mover and a wall of the belt's
/// difficulty standing radius metres above it; no two neighbours share a shape. The built
/// objects are stored with the level; during play only the movers act.
class TetrisWallScript : public engine::Component {
  HR_COMPONENT(TetrisWallScript)

  /// Wall shapes per difficulty.
  std::vector<engine::Ref<engine::GameObject>> WallDifficultyEasy;
  std::vector<engine::Ref<engine::GameObject>> WallDifficultyMedium;
  std::vector<engine::Ref<engine::GameObject>> WallDifficultyHard;
  /// Number of walls on the belt.
  int numberOfObjs = 1;
  /// Belt length end to end, the end turns included (metres).
  float length = 0.0f;
  /// Turn radius at each end (metres); each wall stands this far above the belt's centre line.
  float radius = 0.0f;
  /// Belt speed along the loop (metres per second).
  float speed = 0.0f;
  /// Which list the walls come from.
  WallDifficulty difficulty = WallDifficulty::none;
  /// Difficulty of the wall placed last.
  WallDifficulty prevWallDifficulty = WallDifficulty::none;
  /// Index of the wall being placed.
  int randomWall = 0;
  /// Index of the wall placed last.
  int prevSpawnedWall_Index = 0;
  /// Declared for the level editor; nothing reads them.
  float counter = 0.0f;
  float difficultyIncreaseTime = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("WallDifficultyEasy", WallDifficultyEasy);
    v("WallDifficultyMedium", WallDifficultyMedium);
    v("WallDifficultyHard", WallDifficultyHard);
    v("numberOfObjs", numberOfObjs);
    v("length", length);
    v("radius", radius);
    v("speed", speed);
    v("difficulty", difficulty);
    v("prevWallDifficulty", prevWallDifficulty);
    v("randomWall", randomWall);
    v("prevSpawnedWall_Index", prevSpawnedWall_Index);
    v("counter", counter);
    v("difficultyIncreaseTime", difficultyIncreaseTime);
    for (const auto& [name, value] : {std::pair{"difficulty", difficulty},
                                      std::pair{"prevWallDifficulty", prevWallDifficulty}}) {
      const int d = static_cast<int>(value);
      engine::CheckField(v, name, d >= 0 && d <= 3,
                         "expected 0 (none), 1 (easy), 2 (medium) or 3 (hard)");
    }
    engine::CheckField(v, "numberOfObjs", numberOfObjs >= 0, "expected 0 or more walls");
  }

  /// Builds the belt (after Clear). Writes "Need a Flap Prefab" and changes nothing when a wall
  /// list is missing; refuses, with an error, a list that cannot give every wall a neighbour
  /// of another shape (see ContentProblem).
  void Generate();
  /// Removes every child object of the belt at once.
  void Clear();

  /// Why the belt cannot be built as it stands, or empty: a missing wall list, or a list of
  /// the belt's difficulty with a single shape on a belt of two or more walls (no neighbour
  /// of another shape exists).
  std::string ContentProblem() const;

  /// The wall template each holder of the last Generate got, in holder order (null for an
  /// empty holder).
  const std::vector<const engine::GameObject*>& placedShapes() const { return placed_; }

 private:
  const std::vector<engine::Ref<engine::GameObject>>* Choices() const;
  bool ListsAssigned() const;
  void PlaceWall(engine::GameObject* holder);
  std::vector<const engine::GameObject*> placed_;
};
