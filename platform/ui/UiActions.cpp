/*
 * Keeps one process-wide table of named actions and runs the one a data-bound call names.
 */
#include "platform/ui/UiActions.h"

#include <map>

#include "platform/core/Log.h"

namespace engine {

namespace {
// Built on first use, so static initialisers in other files can register actions whatever order
// the files are initialised in.
std::map<std::string, UiActions::Action>& Table() {
  static std::map<std::string, UiActions::Action> table;
  return table;
}
}  // namespace

bool UiActions::Add(const std::string& name, Action action) {
  // Adding a name again replaces its earlier action.
  Table()[name] = std::move(action);
  return true;
}

bool UiActions::Has(const std::string& name) {
  return Table().count(name) != 0;
}

void UiActions::Invoke(const PersistentCall& call, const std::string& eventValue) {
  auto it = Table().find(call.action);
  if (it == Table().end()) {
    Log::Errorf("ui: no action '{}' is registered for a control to call", call.action);
    return;
  }
  // The call's own argument wins over the event's value.
  it->second(call.target.get(), call.argument.empty() ? eventValue : call.argument);
}

void UiActions::MissingComponent(const std::string& name, GameObject* target) {
  Log::Errorf("ui: action '{}' needs a target object with its component, found {}", name,
              target ? "'" + target->name() + "' without it" : std::string("none"));
}

}  // namespace engine
