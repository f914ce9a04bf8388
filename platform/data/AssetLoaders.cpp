/*
 * Maps asset types to loaders in one table shared by the whole process.
 */
#include "platform/data/AssetLoaders.h"

#include <map>

namespace engine {

namespace {
// Built on the first call, so static initialisers elsewhere may register in whatever order they
// run.
std::map<std::type_index, AssetLoaders::Loader>& Table() {
  static std::map<std::type_index, AssetLoaders::Loader> table;
  return table;
}
}  // namespace

bool AssetLoaders::Add(std::type_index type, Loader loader) {
  return Table().emplace(type, std::move(loader)).second;
}

const AssetLoaders::Loader* AssetLoaders::Find(std::type_index type) {
  auto it = Table().find(type);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
