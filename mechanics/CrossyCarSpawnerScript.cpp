#include "mechanics/CrossyCarSpawnerScript.h"

#include <algorithm>
#include <cmath>

#include "mechanics/CarScript.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(CrossyCarSpawnerScript, "CrossyCarSpawnerScript")

namespace {

/// What float rounding leaves of a countdown run down frame by frame counts as run out: 2 s at
/// 50 frames a second is 100 frames, not 101.
constexpr float kRoundingResidue = 1e-4f;
/// Half the length of a car not yet on the road, for the look both ways (metres).
constexpr float kDueCarHalfLength = 2.5f;
/// A car this close to the spawner in z drives its lane (metres).
constexpr float kSameLane = 0.5f;

/// Whether a car at world x = at, moving at velocity (m/s along x) and halfLength long each
/// way, covers x = target at some moment of the seconds from .. to.
bool Covers(float at, float velocity, float halfLength, float target, float from, float to) {
  if (std::abs(velocity) < 1e-3f) return std::abs(at - target) <= halfLength;
  const float a = (target - halfLength - at) / velocity;
  const float b = (target + halfLength - at) / velocity;
  return std::max(a, b) >= from && std::min(a, b) <= to;
}

}  // namespace

void CrossyCarSpawnerScript::OnEnable() {
  waitingToSpawn = true;
}

void CrossyCarSpawnerScript::Start() {
  waitingToSpawn = true;
  if (carToSpawn.empty())
    engine::Log::Errorf("CrossyCarSpawnerScript '{}' has no cars to send", gameObject()->name());
}

void CrossyCarSpawnerScript::Update() {
  if (counter > kRoundingResidue) {
    counter -= engine::Time::deltaTime();
  } else if (waitingToSpawn) {
    SpawnCar();
    waitingToSpawn = false;
  } else {
    waitingToSpawn = true;
    counter = spawnDelay;
  }
}

CarScript* CrossyCarSpawnerScript::SpawnCar() {
  if (carToSpawn.empty()) return nullptr;
  const int which = engine::Random::Range(0, static_cast<int>(carToSpawn.size()));
  const engine::GameObject* chosen = carToSpawn[static_cast<size_t>(which)].get();
  if (!chosen) return nullptr;
  engine::Transform* copy =
      Tavi::PoolUtils::SpawnOrCopy(*chosen, transform()->position(), transform()->rotation());
  CarScript* car = copy ? copy->gameObject()->GetComponent<CarScript>() : nullptr;
  if (!car) return nullptr;
  if (const engine::Transform* end = destroyObject.get()) {
    car->destroyObjectx = end->position().x;
    car->movingLeft = movingLeft;
    car->speed = speed;
  }
  std::erase_if(cars_, [](const engine::Ref<CarScript>& c) {
    return !c || !c->gameObject()->activeInHierarchy();
  });
  cars_.emplace_back(car);
  return car;
}

std::vector<CarScript*> CrossyCarSpawnerScript::Cars() const {
  std::vector<CarScript*> out;
  for (const engine::Ref<CarScript>& c : cars_) {
    // A pooled car that left the road may already be driving another lane.
    if (c && c->gameObject()->activeInHierarchy() &&
        std::abs(c->transform()->position().z - transform()->position().z) < kSameLane)
      out.push_back(c.get());
  }
  return out;
}

float CrossyCarSpawnerScript::SecondsToNextCar() const {
  const float frame = engine::Time::deltaTime();
  if (waitingToSpawn) return std::max(counter, 0.0f) + frame;
  return frame + spawnDelay + frame;
}

bool CrossyCarSpawnerScript::IsClearAt(float x, float from, float to, float margin) const {
  for (const CarScript* car : Cars()) {
    const float velocity = car->transform()->forward().x * car->speed;
    if (Covers(car->transform()->position().x, velocity, car->HalfLength() + margin, x, from, to))
      return false;
  }
  if (carToSpawn.empty()) return true;
  // The next car leaves from here in due seconds: seen from then on, it stands at the spawner.
  const float due = SecondsToNextCar();
  if (due > to) return true;
  const float velocity = transform()->forward().x * speed;
  return !Covers(transform()->position().x, velocity, kDueCarHalfLength + margin, x,
                 std::max(from - due, 0.0f), to - due);
}
