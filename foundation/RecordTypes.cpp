/*
 * Maps record type names to factories and builds records from them on request.
 */
#include "foundation/RecordTypes.h"

#include <map>

namespace Tavi {

namespace {
std::map<std::string, RecordTypes::Factory, std::less<>>& Table() {
  // Built on first use, so Add works from static initialisers in any order.
  static std::map<std::string, RecordTypes::Factory, std::less<>> table;
  return table;
}
}  // namespace

bool RecordTypes::Add(std::string_view fullTypeName, Factory make) {
  // Adding a name again replaces its factory.
  Table()[std::string(fullTypeName)] = std::move(make);
  return true;
}

std::unique_ptr<SerializableBase> RecordTypes::Make(std::string_view fullTypeName) {
  const auto it = Table().find(fullTypeName);
  return it == Table().end() ? nullptr : it->second();
}

}  // namespace Tavi
