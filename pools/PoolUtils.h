#pragma once

// Usage: the game's way to the platform's spawn pool "Pools" of a level scene.
//
//   Transform* ball = Tavi::PoolUtils::Spawn("Ball", at, rotation);
//   Tavi::PoolUtils::Despawn(ball, 3.0f);   // back to the pool after three seconds

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/pool/SpawnPool.h"
#include "platform/pool/TemplatePool.h"

namespace Tavi {

class PoolUtils {
 public:
  static constexpr const char* POOL_KEY = "Pools";

  /// A shown copy of the template named templateName from the "Pools" pool; null (and an
  /// error) without the pool or the template.
  static engine::Transform* Spawn(std::string_view templateName, const engine::Vec3& position,
                                  const engine::Quat& rotation);
  static engine::Transform* Spawn(const engine::Transform& templateTransform,
                                  const engine::Vec3& position, const engine::Quat& rotation);
  /// The same from the pool called poolName (empty: "Pools"), as its component T.
  template <class T>
  static T* Spawn(std::string_view templateName, const engine::Vec3& position,
                  const engine::Quat& rotation, std::string_view poolName = "") {
    engine::SpawnPool* pool = Require(poolName.empty() ? POOL_KEY : poolName);
    return pool ? pool->Spawn<T>(templateName, position, rotation) : nullptr;
  }
  template <class T>
  static T* Spawn(const engine::Transform& templateTransform, const engine::Vec3& position,
                  const engine::Quat& rotation) {
    engine::Transform* t = Spawn(templateTransform, position, rotation);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  /// Returns a shown copy to "Pools" at once, first putting it under the pool if resetParent;
  /// a hidden one is left alone.
  static void Despawn(engine::Transform* instance, bool resetParent = false);
  /// Returns a shown copy to "Pools" after delay seconds of game time.
  static void Despawn(engine::Transform* instance, float delay);
  static void AddToPool(const engine::TemplatePool& description);
  /// Adds at once if "Pools" exists, or as soon as a pool of that name is created.
  static void AddToPoolSafe(const engine::TemplatePool& description);
  static bool isPoolAvailable();

  /// For effects that repeat: a copy of template from "Pools" when the scene has that pool,
  /// otherwise a plain copy (scenes made for a test, the practice stage).
  static engine::Transform* SpawnOrCopy(const engine::GameObject& templateObject,
                                        const engine::Vec3& position, const engine::Quat& rotation);
  /// Returns a copy to "Pools" after delay seconds if the pool spawned it; destroys any other.
  /// A hidden object is left alone.
  static void DespawnOrDestroy(engine::Transform* instance, float delay);

 private:
  /// The named pool, or null with an error saying the scene lacks it.
  static engine::SpawnPool* Require(std::string_view name);
};

}  // namespace Tavi
