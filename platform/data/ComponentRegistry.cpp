/*
 * Maps names to component factories in one sorted table, filled by static registrations and
 * searched when a component is created by name.
 */
#include "platform/data/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

bool ComponentRegistry::Add(std::string name, Factory factory) {
  // A repeated name replaces the earlier factory; the result is still true, which the registration
  // macro stores in a static.
  Table()[std::move(name)] = std::move(factory);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
  return Table().find(name) != Table().end();
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Table())
    names.push_back(name);
  return names;
}

}  // namespace engine
