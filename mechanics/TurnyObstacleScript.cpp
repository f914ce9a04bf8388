/*
 * Swaps the obstacle on a holder according to its height. Below maxDistance each Update destroys
 * what is mounted and calls Draw, which picks only an index; the first Update at or above it calls
 * Mount, which builds the copy. drawn_ links the two, telling that an index is waiting.
 */
#include "mechanics/TurnyObstacleScript.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(TurnyObstacleScript, "TurnyObstacleScript")

const std::vector<engine::Ref<engine::GameObject>>* TurnyObstacleScript::Choices() const {
  switch (difficulty) {
    case WallDifficulty::easy:
      return &turnyObstacleList_Easy;
    case WallDifficulty::medium:
      return &turnyObstacleList_Medium;
    case WallDifficulty::hard:
      return &turnyObstacleList_Hard;
    case WallDifficulty::none:
      break;
  }
  return nullptr;
}

void TurnyObstacleScript::Start() {
  const auto* choices = Choices();
  if (choices && choices->empty()) {
    engine::Log::Errorf("TurnyObstacleScript '{}' has no obstacles for its difficulty",
                        gameObject()->name());
  }
}

void TurnyObstacleScript::Update() {
  if (transform()->position().y >= maxDistance) {
    if (drawn_) Mount();
    return;
  }
  if (obstacle) engine::Destroy(obstacle.get());
  obstacle = nullptr;
  drawn_ = Draw();
}

bool TurnyObstacleScript::Draw() {
  const auto* choices = Choices();
  if (!choices) {
    engine::Log::Info("Default case");
    return false;
  }
  if (choices->empty()) return false;
  randomObstacle = engine::Random::Range(0, static_cast<int>(choices->size()));
  return true;
}

void TurnyObstacleScript::Mount() {
  // Cleared before the null test, so an empty entry is not tried again every frame.
  drawn_ = false;
  // Choices() is not tested for null: drawn_ is true only after Draw found a filled list, so
  // difficulty and the lists must not change between the draw and the mount.
  const engine::GameObject* chosen = (*Choices())[static_cast<size_t>(randomObstacle)].get();
  if (!chosen) return;
  engine::GameObject* copy = engine::Instantiate(*chosen, transform());
  if (difficulty == WallDifficulty::easy) {
    // Easy obstacles take the holder's pose; the others keep the template's local rotation.
    copy->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
  } else {
    copy->transform()->set_localPosition(engine::Vec3{0.0f});
  }
  obstacle = copy;
}
