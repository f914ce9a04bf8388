/*
 * Keeps a list of ready copies for each catalogue entry and hands out hidden ones by kind.
 * Initialisation gives an entry the same index in initData, in poolList and, through its key, in
 * poolHolder; requests go through Require and ListOf, which rely on that index. A copy counts as
 * free when it is hidden, so no separate record of copies in use is kept.
 */
#include "pools/Pool.h"

#include "foundation/CatalogueKey.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "pools/PoolEvent.h"

namespace Tavi {

namespace {
constexpr const char* kFile = "resources/Pool.json";
}  // namespace

std::string Pool::GetKey(std::string_view name) {
  return CatalogueKey(name);
}

void Pool::OnInitialized() {
  ScriptableSingleton<Pool>::OnInitialized();
  for (int i = 0; i < static_cast<int>(initData.size()); ++i) {
    const PoolInfo& info = initData[static_cast<size_t>(i)];
    const std::string at = "/initData/" + std::to_string(i);
    auto [it, added] = poolHolder.emplace(info.key, i);
    if (!added) {
      // emplace leaves the earlier entry in place, so it->second is that entry's index: if entries
      // 0 and 3 share a key, the error points at /initData/3/key and names entry 0.
      throw engine::ContentError(
          kFile, at + "/key",
          "the key '" + info.key + "' is already used by entry " + std::to_string(it->second));
    }
    if (!info.source) throw engine::ContentError(kFile, at + "/source", "expected a template");
    // Grown before the copies are made, since MakeCopy writes to poolList[i]. With a poolAmount of
    // 0 the entry still gets its empty list, which keeps the later indexes right.
    poolList.emplace_back();
    for (int n = 0; n < info.poolAmount; ++n) {
      engine::GameObject* copy = MakeCopy(i);
      copy->AddComponent<PoolEvent>();
      copy->SetActive(false);
    }
  }
}

engine::GameObject* Pool::MakeCopy(int entry) {
  engine::GameObject* copy = engine::Instantiate(*initData[static_cast<size_t>(entry)].source);
  poolList[static_cast<size_t>(entry)].emplace_back(copy);
  engine::DontDestroyOnLoad(copy);
  inst = copy;
  return copy;
}

Pool& Pool::Require() {
  Pool* pool = instance();
  if (!pool) throw engine::ContentError(kFile, "", "the pool catalogue is missing");
  Init();
  return *pool;
}

std::vector<engine::Ref<engine::GameObject>>& Pool::ListOf(PoolList kind) {
  const std::string key(PoolListName(kind));
  auto it = poolHolder.find(key);
  if (it == poolHolder.end()) {
    throw engine::ContentError(kFile, "/initData", "no entry has the key '" + key + "'");
  }
  return poolList[static_cast<size_t>(it->second)];
}

engine::GameObject* Pool::GetPoolObject(PoolList kind, bool active) {
  Pool& pool = Require();
  std::vector<engine::Ref<engine::GameObject>>& list = pool.ListOf(kind);
  const size_t n = list.size();
  for (size_t p = 0; p < n; ++p) {
    engine::GameObject* copy = list[p].get();
    // A copy destroyed elsewhere leaves an empty reference, which is passed over.
    if (!copy || copy->activeSelf()) continue;
    copy->SetActive(active);
    return copy;
  }
  // Every copy is in use: one more, as the template comes (no PoolEvent on it).
  return pool.MakeCopy(pool.poolHolder.at(std::string(PoolListName(kind))));
}

engine::Transform* Pool::GetPool(PoolList kind, const engine::Vec3& position,
                                 const engine::Quat& rotation) {
  engine::GameObject* copy = GetPoolObject(kind, true);
  if (!copy) return nullptr;
  copy->transform()->SetPositionAndRotation(position, rotation);
  return copy->transform();
}

void Pool::DisableAll() {
  Pool& pool = Require();
  // Walks poolList, not the manager's running list, so copies added on demand are hidden too.
  for (auto& list : pool.poolList) {
    for (auto& copy : list) {
      if (copy) copy->SetActive(false);
    }
  }
}

}  // namespace Tavi
