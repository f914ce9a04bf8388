/*
 * Passes spawn and return requests to the scene's pool, which is looked up in PoolRegistry at each
 * call instead of being remembered. The plain calls go through Require, which logs an error when
 * the pool is missing, and then do nothing. SpawnOrCopy and DespawnOrDestroy look quietly instead
 * and fall back to copying and destroying, so the two belong together.
 */
#include "pools/PoolUtils.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/pool/PoolRegistry.h"

namespace Tavi {

engine::SpawnPool* PoolUtils::Require(std::string_view name) {
  engine::SpawnPool* pool = engine::PoolRegistry::Get().Find(name);
  if (!pool) engine::Log::Errorf("pools: this scene has no spawn pool called '{}'", name);
  return pool;
}

engine::Transform* PoolUtils::Spawn(std::string_view templateName, const engine::Vec3& position,
                                    const engine::Quat& rotation) {
  engine::SpawnPool* pool = Require(POOL_KEY);
  return pool ? pool->Spawn(templateName, position, rotation) : nullptr;
}

engine::Transform* PoolUtils::Spawn(const engine::Transform& templateTransform,
                                    const engine::Vec3& position, const engine::Quat& rotation) {
  engine::SpawnPool* pool = Require(POOL_KEY);
  return pool ? pool->Spawn(templateTransform, position, rotation) : nullptr;
}

void PoolUtils::Despawn(engine::Transform* instance, bool resetParent) {
  // Tested before the pool is looked up, so returning a copy that is already hidden logs nothing.
  if (!instance || !instance->gameObject()->activeSelf()) return;
  engine::SpawnPool* pool = Require(POOL_KEY);
  if (!pool) return;
  if (resetParent) instance->SetParent(pool->transform(), true);
  pool->Despawn(instance);
}

// The delay has to be a float: an int or a double converts equally well to bool, which makes the
// call ambiguous with the overload above.
void PoolUtils::Despawn(engine::Transform* instance, float delay) {
  if (!instance || !instance->gameObject()->activeSelf()) return;
  if (engine::SpawnPool* pool = Require(POOL_KEY)) pool->Despawn(instance, delay);
}

void PoolUtils::AddToPool(const engine::TemplatePool& description) {
  if (engine::SpawnPool* pool = Require(POOL_KEY)) pool->AddTemplatePool(description);
}

void PoolUtils::AddToPoolSafe(const engine::TemplatePool& description) {
  if (isPoolAvailable()) {
    AddToPool(description);
    return;
  }
  // The description is captured by value, because the callback may run long after the caller's
  // object has gone.
  engine::PoolRegistry::Get().AddOnCreated(
      POOL_KEY, [description](engine::SpawnPool& pool) { pool.AddTemplatePool(description); });
}

engine::Transform* PoolUtils::SpawnOrCopy(const engine::GameObject& templateObject,
                                          const engine::Vec3& position,
                                          const engine::Quat& rotation) {
  if (engine::SpawnPool* pool = engine::PoolRegistry::Get().Find(POOL_KEY))
    return pool->Spawn(*templateObject.transform(), position, rotation);
  return engine::Instantiate(templateObject, position, rotation)->transform();
}

void PoolUtils::DespawnOrDestroy(engine::Transform* instance, float delay) {
  // A hidden object is already back: two triggers of one step may both report a spent ball.
  if (!instance || !instance->gameObject()->activeSelf()) return;
  engine::SpawnPool* pool = engine::PoolRegistry::Get().Find(POOL_KEY);
  // The pool's presence is not enough: a plain copy may have been made before the pool existed,
  // and only copies it spawned go back to it.
  if (pool && pool->IsSpawned(instance)) {
    if (delay > 0.0f) {
      pool->Despawn(instance, delay);
    } else {
      pool->Despawn(instance);
    }
    return;
  }
  engine::Destroy(instance->gameObject(), delay);
}

bool PoolUtils::isPoolAvailable() {
  return engine::PoolRegistry::Get().Contains(POOL_KEY);
}

}  // namespace Tavi
