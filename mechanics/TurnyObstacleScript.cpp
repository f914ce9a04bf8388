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
  if (transform()->position().y >= maxDistance) return;
  if (obstacle) engine::Destroy(obstacle.get());
  obstacle = nullptr;
  switch (difficulty) {
    case WallDifficulty::easy:
      Mount(turnyObstacleList_Easy, true);
      break;
    case WallDifficulty::medium:
      Mount(turnyObstacleList_Medium, false);
      break;
    case WallDifficulty::hard:
      Mount(turnyObstacleList_Hard, false);
      break;
    default:
      engine::Log::Info("Default case");
      break;
  }
}

void TurnyObstacleScript::Mount(const std::vector<engine::Ref<engine::GameObject>>& choices,
                                bool alignToHolder) {
  if (choices.empty()) return;
  randomObstacle = engine::Random::Range(0, static_cast<int>(choices.size()));
  const engine::GameObject* chosen = choices[static_cast<size_t>(randomObstacle)].get();
  if (!chosen) return;
  engine::GameObject* copy = engine::Instantiate(*chosen, transform());
  if (alignToHolder) {
    copy->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
  } else {
    copy->transform()->set_localPosition(engine::Vec3{0.0f});
  }
  obstacle = copy;
}
