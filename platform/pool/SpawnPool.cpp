/*
 * Hands out copies of template objects and takes them back by switching them active and inactive,
 * so that a copy can be reused. Awake turns the descriptions into entries, each holding a source
 * and its instances, and then registers the pool. Spawning takes an entry's first hidden instance
 * or makes a new one, and stamps it with a fresh serial. A delayed despawn carries that serial, so
 * it ends the spawn it was asked for and not a later one.
 */
#include "platform/pool/SpawnPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/pool/PoolRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(SpawnPool, "SpawnPool")

SpawnPool::SpawnPool(const SpawnPool& other)
    : Component(other), poolName(other.poolName), templatePools(other.templatePools) {}

void SpawnPool::Awake() {
  for (const TemplatePool& description : templatePools)
    AddTemplatePool(description);
  registeredName_ = poolName.empty() ? gameObject()->name() : poolName;
  // Registered last, so that creation callbacks find the pool ready.
  registered_ = PoolRegistry::Get().Register(this, registeredName_);
}

void SpawnPool::OnDestroy() {
  if (registered_) PoolRegistry::Get().Unregister(this);
  registered_ = false;
}

// [SECTION] Templates -------------------------------------------------------------------------

void SpawnPool::AddTemplatePool(const TemplatePool& description) {
  GameObject* source = description.source.get();
  if (!source) {
    Log::Errorf("SpawnPool '{}': a template description without a source object",
                gameObject()->name());
    return;
  }
  // Matched by object, not by name: describing one source twice, with amounts 3 and 2, gives a
  // single entry with 5 copies.
  Entry* entry = FindEntry(source);
  if (!entry) {
    // The name is copied here, so lookups go on using it even if the source is renamed later.
    entries_.push_back({Ref<GameObject>(source), source->name(), {}});
    entry = &entries_.back();
  }
  Preload(*entry, description.preloadAmount);
}

void SpawnPool::Preload(Entry& entry, int amount) {
  if (amount <= 0) return;
  // Copies are made inside a hidden holder, so that none of them wakes before its first spawn,
  // then hidden and moved under the pool.
  World& world = World::Current();
  GameObject* holder = world.CreateGameObject("(preload)", transform());
  holder->SetActive(false);
  for (int i = 0; i < amount; ++i) {
    GameObject* copy = world.Instantiate(*entry.source, holder->transform());
    // Hidden before it leaves the holder; moved out while still active itself, it could wake under
    // the pool.
    copy->SetActive(false);
    copy->transform()->SetParent(transform(), false);
    // Serial 0 means never spawned, since nextSerial_ starts at 1.
    entry.instances.push_back({Ref<GameObject>(copy), false, 0});
  }
  world.Destroy(holder);
}

bool SpawnPool::HasTemplate(std::string_view templateName) const {
  return FindEntry(templateName) != nullptr;
}

SpawnPool::Entry* SpawnPool::FindEntry(std::string_view templateName) {
  for (Entry& e : entries_) {
    // Entries whose source is gone are passed over, so spawning by name has a source to copy from.
    // Of two sources with the same name, the one added first is found.
    if (e.source && e.name == templateName) return &e;
  }
  return nullptr;
}

const SpawnPool::Entry* SpawnPool::FindEntry(std::string_view templateName) const {
  return const_cast<SpawnPool*>(this)->FindEntry(templateName);
}

SpawnPool::Entry* SpawnPool::FindEntry(const GameObject* source) {
  for (Entry& e : entries_) {
    if (e.source.get() == source) return &e;
  }
  return nullptr;
}

SpawnPool::Instance* SpawnPool::FindInstance(const GameObject* object) {
  // Without this check, null would match the first instance whose object has been destroyed.
  if (!object) return nullptr;
  for (Entry& e : entries_) {
    for (Instance& in : e.instances) {
      if (in.object.get() == object) return &in;
    }
  }
  return nullptr;
}

const SpawnPool::Instance* SpawnPool::FindInstance(const GameObject* object) const {
  return const_cast<SpawnPool*>(this)->FindInstance(object);
}

// [SECTION] Spawning --------------------------------------------------------------------------

Transform* SpawnPool::Spawn(std::string_view templateName, const Vec3& position,
                            const Quat& rotation) {
  Entry* entry = FindEntry(templateName);
  if (!entry) {
    Log::Errorf("SpawnPool '{}': no template called '{}'", registeredName_, templateName);
    return nullptr;
  }
  return SpawnFrom(*entry, position, rotation);
}

Transform* SpawnPool::Spawn(const Transform& templateTransform, const Vec3& position,
                            const Quat& rotation) {
  GameObject* source = templateTransform.gameObject();
  Entry* entry = FindEntry(source);
  if (!entry) {
    // An amount of 0 only creates the entry; SpawnFrom then makes the first copy. The entry is
    // looked up again because AddTemplatePool returns nothing.
    AddTemplatePool({Ref<GameObject>(source), 0});
    entry = FindEntry(source);
  }
  return SpawnFrom(*entry, position, rotation);
}

Transform* SpawnPool::SpawnFrom(Entry& entry, const Vec3& position, const Quat& rotation) {
  // Copies destroyed by someone else are forgotten.
  std::erase_if(entry.instances, [](const Instance& in) { return !in.object; });
  // With the dead instances erased above, a free one found here still has its object. The earliest
  // hidden copy is taken: if the first of three is out, the second is used.
  Instance* free = nullptr;
  for (Instance& in : entry.instances) {
    if (!in.spawned) {
      free = &in;
      break;
    }
  }
  GameObject* object;
  if (free) {
    object = free->object.get();
    Transform* t = object->transform();
    // The copy may have been moved under another parent since it was last spawned.
    if (t->parent() != transform()) t->SetParent(transform(), true);
    t->SetPositionAndRotation(position, rotation);
  } else {
    object = World::Current().Instantiate(*entry.source, position, rotation, transform());
    entry.instances.push_back({Ref<GameObject>(object), false, 0});
    // Taken after the push_back, which may have moved the instances to new memory.
    free = &entry.instances.back();
  }
  free->spawned = true;
  // A new number for each spawn is what makes delayed despawns from an earlier spawn lapse.
  free->serial = nextSerial_++;
  // Activation comes last, so that code it runs on a reused copy finds it placed and marked as
  // spawned. That code may spawn again and reallocate the instances, so free must not be used
  // after this.
  object->SetActive(true);
  return object->transform();
}

// [SECTION] Despawning ------------------------------------------------------------------------

void SpawnPool::Despawn(Transform* instance) {
  if (!instance) return;
  Instance* in = FindInstance(instance->gameObject());
  if (!in) {
    Log::Warningf("SpawnPool '{}': '{}' was not spawned by this pool", registeredName_,
                  instance->gameObject()->name());
    return;
  }
  if (!in->spawned) return;
  // Cleared before the object is deactivated, so that a Despawn made in response returns at the
  // check above.
  in->spawned = false;
  instance->gameObject()->SetActive(false);
}

void SpawnPool::Despawn(Transform* instance, float delay) {
  if (!instance) return;
  if (delay <= 0.0f) {
    Despawn(instance);
    return;
  }
  const Instance* in = FindInstance(instance->gameObject());
  if (!in) {
    Log::Warningf("SpawnPool '{}': '{}' was not spawned by this pool", registeredName_,
                  instance->gameObject()->name());
    return;
  }
  if (!in->spawned) return;
  StartRoutine(DespawnLater(Ref<GameObject>(instance->gameObject()), in->serial, delay));
}

Routine SpawnPool::DespawnLater(Ref<GameObject> object, uint64_t serial, float delay) {
  co_await WaitSeconds{delay};
  // Searched for afresh, as instances may have moved or been erased during the wait. A destroyed
  // object yields null here.
  const Instance* in = FindInstance(object.get());
  // If serial 7 is despawned by hand during the wait and the copy is spawned again as 8, the
  // numbers differ and the copy stays.
  if (in && in->spawned && in->serial == serial) Despawn(object->transform());
}

// [SECTION] Queries ---------------------------------------------------------------------------

bool SpawnPool::IsSpawned(const Transform* instance) const {
  const Instance* in = instance ? FindInstance(instance->gameObject()) : nullptr;
  return in && in->spawned;
}

int SpawnPool::SpawnedCount(std::string_view templateName) const {
  const Entry* e = FindEntry(templateName);
  if (!e) return 0;
  // Instances whose object was destroyed stay listed until the entry's next spawn, so they are
  // skipped in the count.
  int n = 0;
  for (const Instance& in : e->instances)
    n += in.object && in.spawned ? 1 : 0;
  return n;
}

int SpawnPool::InstanceCount(std::string_view templateName) const {
  const Entry* e = FindEntry(templateName);
  if (!e) return 0;
  int n = 0;
  for (const Instance& in : e->instances)
    n += in.object ? 1 : 0;
  return n;
}

}  // namespace engine
