/*
 * Builds a loop of walls as child objects. Generate checks the shape lists first and clears the
 * old belt only when they pass, so a refused build leaves the existing walls in place. PlaceWall
 * then fills one holder at a time, and randomWall, prevSpawnedWall_Index and prevWallDifficulty
 * carry the last choice over to the next wall.
 */
#include "mechanics/TetrisWallScript.h"

#include "platform/animation/ConveyorLoopMover.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(TetrisWallScript, "TetrisWallScript")

const std::vector<engine::Ref<engine::GameObject>>* TetrisWallScript::Choices() const {
  switch (difficulty) {
    case WallDifficulty::easy:
      return &WallDifficultyEasy;
    case WallDifficulty::medium:
      return &WallDifficultyMedium;
    case WallDifficulty::hard:
      return &WallDifficultyHard;
    case WallDifficulty::none:
      break;
  }
  return nullptr;
}

bool TetrisWallScript::ListsAssigned() const {
  // All three lists must be filled, even those the belt's difficulty does not use.
  for (const auto* list : {&WallDifficultyEasy, &WallDifficultyMedium, &WallDifficultyHard}) {
    if (list->empty()) return false;
    for (const auto& shape : *list) {
      if (!shape) return false;
    }
  }
  return true;
}

std::string TetrisWallScript::ContentProblem() const {
  if (!ListsAssigned()) {
    return "expected wall shapes in each of WallDifficultyEasy, WallDifficultyMedium and "
           "WallDifficultyHard";
  }
  const auto* choices = Choices();
  if (choices && choices->size() < 2 && numberOfObjs >= 2) {
    return "expected at least two wall shapes for the belt's difficulty: " +
           std::to_string(numberOfObjs) +
           " walls on the belt and no two neighbours may share a shape";
  }
  return "";
}

void TetrisWallScript::Clear() {
  // Ends only because DestroyImmediate takes the child out at once; with a deferred destroy the
  // count would not fall and the loop would never finish.
  while (transform()->childCount() > 0) {
    engine::DestroyImmediate(transform()->GetChild(0)->gameObject());
  }
}

void TetrisWallScript::Generate() {
  if (!ListsAssigned()) {
    engine::Log::Error("Need a Flap Prefab");
    return;
  }
  const std::string problem = ContentProblem();
  if (!problem.empty()) {
    // Drawing a different neighbour from a single shape would never end.
    engine::Log::Errorf("TetrisWallScript '{}': {}", gameObject()->name(), problem);
    return;
  }
  Clear();
  placed_.clear();
  for (int i = 0; i < numberOfObjs; ++i) {
    engine::GameObject* holder = gameObject()->world()->CreateGameObject("offset", transform());
    PlaceWall(holder);
    auto* mover = holder->AddComponent<engine::ConveyorLoopMover>();
    mover->radius = radius;
    mover->length = length;
    mover->speed = speed;
    // Fractions of the loop from 0 up to but not including 1: four walls get 0, 0.25, 0.5 and
    // 0.75.
    mover->progress = (1.0f / static_cast<float>(numberOfObjs)) * static_cast<float>(i);
    mover->Place();
  }
}

void TetrisWallScript::PlaceWall(engine::GameObject* holder) {
  const auto* choices = Choices();
  if (!choices) {
    engine::Log::Info("Default case");
    // The null entry keeps placed_ in step with the holders, since the holder exists even without
    // a wall.
    placed_.push_back(nullptr);
    return;
  }
  // After a placement the two indexes are equal, so each further wall of the same difficulty
  // redraws: after 1 in a list of three, only 0 or 2 can follow. When the difficulty has changed,
  // the stored randomWall is used without a draw.
  if (randomWall == prevSpawnedWall_Index && prevWallDifficulty == difficulty) {
    while (randomWall == prevSpawnedWall_Index) {
      randomWall = engine::Random::Range(0, static_cast<int>(choices->size()));
    }
  }
  // A stored index beyond a list that has since grown shorter starts the list again.
  if (randomWall < 0 || randomWall >= static_cast<int>(choices->size())) randomWall = 0;
  const engine::GameObject* shape = (*choices)[static_cast<size_t>(randomWall)].get();
  engine::GameObject* wall = engine::Instantiate(*shape, holder->transform());
  wall->transform()->set_localPosition(engine::Vec3{0.0f, radius, 0.0f});
  prevSpawnedWall_Index = randomWall;
  prevWallDifficulty = difficulty;
  placed_.push_back(shape);
}
