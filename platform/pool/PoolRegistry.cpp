/*
 * Keeps one list of named pools and one of callbacks waiting on names. Registering appends the
 * pool first and then runs the matching callbacks, so a callback can already find it;
 * unregistering drops the entry but leaves the callbacks waiting for the next pool of that name.
 */
#include "platform/pool/PoolRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/pool/SpawnPool.h"

namespace engine {

PoolRegistry& PoolRegistry::Get() {
  return World::Current().GetSystem<PoolRegistry>();
}

SpawnPool* PoolRegistry::Find(std::string_view name) const {
  for (const Entry& e : pools_) {
    if (e.name == name) return e.pool;
  }
  return nullptr;
}

int PoolRegistry::AddOnCreated(std::string name, CreatedCallback callback, bool runNowIfPresent) {
  const int id = nextId_++;
  SpawnPool* present = runNowIfPresent ? Find(name) : nullptr;
  callbacks_.push_back({id, std::move(name), std::move(callback)});
  if (present) callbacks_.back().run(*present);
  return id;
}

void PoolRegistry::RemoveOnCreated(int id) {
  std::erase_if(callbacks_, [id](const Callback& c) { return c.id == id; });
}

bool PoolRegistry::Register(SpawnPool* pool, const std::string& name) {
  if (SpawnPool* other = Find(name)) {
    // Registering the same pool again under its name succeeds without running the callbacks a
    // second time.
    if (other == pool) return true;
    Log::Errorf("SpawnPool '{}': a pool called '{}' exists already; this one stays unregistered",
                pool->gameObject()->name(), name);
    return false;
  }
  pools_.push_back({name, pool});
  // Copy: a callback may add or remove callbacks.
  const std::vector<Callback> callbacks = callbacks_;
  for (const Callback& c : callbacks) {
    // Looked up again before each run, because an earlier callback may have unregistered the pool.
    if (c.name == name && Find(name) == pool) c.run(*pool);
  }
  return true;
}

void PoolRegistry::Unregister(SpawnPool* pool) {
  std::erase_if(pools_, [pool](const Entry& e) { return e.pool == pool; });
}

}  // namespace engine
