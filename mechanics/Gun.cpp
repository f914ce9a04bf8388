/*
 * Turns elapsed game time into shots. Update runs the clock from the start, but a shot falls due
 * only once the trigger has set isSpawning. The first due shot goes through a delayed callback,
 * later ones fire straight from Update, and Shoot itself restarts the clock and draws the next
 * interval.
 */
#include "mechanics/Gun.h"

#include "flow/GameConfig.h"
#include "foundation/Delegate.h"
#include "mechanics/Bullet.h"
#include "mechanics/Contestants.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(Gun, "Gun")

namespace {
// Far enough below any interval that the per-frame test stays false while the first shot waits.
constexpr float kHeld = -9999999.0f;
}  // namespace

const std::vector<engine::Ref<engine::GameObject>>& Gun::bullets() const {
  return GameConfig::Require().data.bullets;
}

void Gun::Start() {
  DrawInterval();
}

void Gun::DrawInterval() {
  // With spawnFreq at 2, the interval falls between 1.8 and 2.4 seconds.
  spawnTime = spawnFreq * engine::Random::Range(0.9f, 1.2f);
}

void Gun::Update() {
  t += engine::Time::deltaTime();
  // The clock also grows while isSpawning is false, so a contestant who arrives after the first
  // interval has run out makes a shot due at the next update.
  if (t >= spawnTime && isSpawning) SpawnObstacle();
}

void Gun::SpawnObstacle() {
  if (!isStartDelay) {
    Shoot();
    return;
  }
  isStartDelay = false;
  t = kHeld;
  Tavi::Delegate::Schedule(this, startDelay, [this] { Shoot(); });
}

void Gun::Shoot() {
  // Done before the early returns, so a shot that cannot be fired is tried again after an interval
  // and not on the next frame. It also lifts the hold on the clock set for the first shot.
  t = 0.0f;
  DrawInterval();
  const auto& templates = bullets();
  if (templates.empty()) {
    engine::Log::Error("Gun: the game configuration lists no bullets to fire");
    return;
  }
  const engine::GameObject* chosen =
      templates
          .at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size()))))
          .get();
  if (!chosen) return;
  const engine::Transform* muzzle = spawnPoint ? spawnPoint.get() : transform();
  engine::GameObject* ball = Tavi::PoolUtils::SpawnOrCopy(*chosen, muzzle->position(),
                                                          engine::LookRotation(muzzle->forward()))
                                 ->gameObject();
  // From the template's size: a ball from the pool may have been fired by another gun.
  ball->transform()->set_localScale(chosen->transform()->localScale() * scaleMul);
  if (Bullet* bullet = ball->GetComponent<Bullet>()) bullet->Shot(speedMul);
}

void Gun::OnTriggerEnter(engine::Collider& other) {
  if (ContestantOf(other.gameObject())) isSpawning = true;
  if (other.gameObject()->CompareTag("Respawn"))
    Tavi::PoolUtils::DespawnOrDestroy(other.gameObject()->transform(), 0.0f);
}
