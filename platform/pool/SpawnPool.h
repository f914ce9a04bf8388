#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/pool/TemplatePool.h"

namespace engine {

class GameObject;
class Transform;

/// A pool of ready copies of template objects, registered by name in the PoolRegistry. Spawning
/// shows a hidden copy (or makes a new one) under the pool's transform at a position and
/// rotation; despawning hides it again. Pooled copies are deactivated, never destroyed by the
/// pool; they go with the pool's scene.
class SpawnPool : public Component {
  HR_COMPONENT(SpawnPool)
  SpawnPool() = default;
  /// A copy has the descriptions only; it makes its own copies when it wakes.
  SpawnPool(const SpawnPool& other);

  /// Name in the registry; empty: the object's name.
  std::string poolName;
  std::vector<TemplatePool> templatePools;

  template <class V>
  void Reflect(V& v) {
    v("poolName", poolName);
    v("templatePools", templatePools);
  }

  void Awake() override;
  void OnDestroy() override;

  /// The name the pool is registered under.
  const std::string& registeredName() const { return registeredName_; }

  /// Shows a copy of the template whose object is called templateName at a world position and
  /// rotation; null (and an error) if the pool has no such template.
  Transform* Spawn(std::string_view templateName, const Vec3& position, const Quat& rotation);
  /// The same for a template object; a template the pool does not know yet is added to it.
  Transform* Spawn(const Transform& templateTransform, const Vec3& position, const Quat& rotation);
  template <class T>
  T* Spawn(std::string_view templateName, const Vec3& position, const Quat& rotation) {
    Transform* t = Spawn(templateName, position, rotation);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* Spawn(const Transform& templateTransform, const Vec3& position, const Quat& rotation) {
    Transform* t = Spawn(templateTransform, position, rotation);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }

  /// Hides a spawned copy at once; a copy already hidden is left alone. An object this pool did
  /// not spawn gets a warning.
  void Despawn(Transform* instance);
  /// Hides a spawned copy after delay seconds of game time, unless it has been despawned (and
  /// perhaps spawned again) in the meantime.
  void Despawn(Transform* instance, float delay);

  /// Adds a template description and makes its preloaded copies (hidden, not woken).
  void AddTemplatePool(const TemplatePool& description);

  bool HasTemplate(std::string_view templateName) const;
  bool IsSpawned(const Transform* instance) const;
  /// Copies of the named template: shown ones, or all it has made.
  int SpawnedCount(std::string_view templateName) const;
  int InstanceCount(std::string_view templateName) const;

 private:
  struct Instance {
    Ref<GameObject> object;
    bool spawned = false;
    uint64_t serial = 0;  // tells one spawn of the copy from the next
  };
  struct Entry {
    Ref<GameObject> source;
    std::string name;
    std::vector<Instance> instances;
  };

  Entry* FindEntry(std::string_view templateName);
  const Entry* FindEntry(std::string_view templateName) const;
  Entry* FindEntry(const GameObject* source);
  Instance* FindInstance(const GameObject* object);
  const Instance* FindInstance(const GameObject* object) const;
  Transform* SpawnFrom(Entry& entry, const Vec3& position, const Quat& rotation);
  void Preload(Entry& entry, int amount);
  Routine DespawnLater(Ref<GameObject> object, uint64_t serial, float delay);

  std::vector<Entry> entries_;
  std::string registeredName_;
  bool registered_ = false;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
