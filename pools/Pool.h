#pragma once

// Usage: the catalogue pool (assets/resources/Pool.json) of ready copies by kind.
//
//   auto* egg = Tavi::Pool::GetPool<Transform>(Tavi::PoolList::FloatingEgg, position, rotation);
//   egg->gameObject()->SetActive(false);   // hiding a copy returns it
//
// The copies are made when the first Tavi::PoolManager wakes and live for the run.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ScriptableSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "pools/PoolInfo.h"
#include "pools/PoolList.h"

namespace Tavi {

class Pool : public ScriptableSingleton<Pool> {
 public:
  std::vector<PoolInfo> initData;
  /// Key to the entry's index in initData.
  std::map<std::string, int> poolHolder;
  /// Every copy ever made of entry i, in creation order.
  std::vector<std::vector<engine::Ref<engine::GameObject>>> poolList;
  /// The copy made most recently.
  engine::Ref<engine::GameObject> inst;

  template <class V>
  void Reflect(V& v) {
    v("initData", initData);
  }

  /// The first hidden copy of kind, shown if active (left hidden otherwise); a new copy when
  /// every one is in use. A kind the catalogue lacks is a ContentError naming its key.
  static engine::GameObject* GetPoolObject(PoolList kind, bool active);
  template <class T>
  static T* GetPool(PoolList kind, bool active) {
    engine::GameObject* copy = GetPoolObject(kind, active);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  /// A shown copy placed at a world position and rotation.
  template <class T>
  static T* GetPool(PoolList kind, const engine::Vec3& position, const engine::Quat& rotation) {
    engine::Transform* t = GetPool(kind, position, rotation);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  static engine::Transform* GetPool(PoolList kind, const engine::Vec3& position,
                                    const engine::Quat& rotation);

  /// Hides up to amount shown copies from the front of kind's list, sparing those exclude
  /// picks; a hidden copy on the way uses up a place, a spared one does not.
  template <class T>
  static void CollectPool(PoolList kind, int amount, const std::function<bool(T*)>& exclude) {
    std::vector<engine::Ref<engine::GameObject>>& list = Require().ListOf(kind);
    int limit = std::min<int>(amount, static_cast<int>(list.size()));
    for (int p = 0; p < limit; ++p) {
      engine::GameObject* copy = list[p].get();
      if (!copy || !copy->activeSelf()) continue;
      if (exclude && exclude(copy->GetComponent<T>())) {
        limit = std::min<int>(limit + 1, static_cast<int>(list.size()));
        continue;
      }
      copy->SetActive(false);
    }
  }
  /// Hides every copy of every kind, in catalogue order.
  static void DisableAll();
  /// A catalogue key from a template's name ("Dragon's Impact" gives "DragonImpact").
  static std::string GetKey(std::string_view name);

  /// Makes the pre-made copies of every entry (after the "Initialized" line). A duplicate key
  /// is a ContentError naming it.
  void OnInitialized() override;

 private:
  /// The initialised catalogue; a ContentError when there is none.
  static Pool& Require();
  std::vector<engine::Ref<engine::GameObject>>& ListOf(PoolList kind);
  engine::GameObject* MakeCopy(int entry);
};

}  // namespace Tavi
