#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UiActions.h"

namespace engine {

/// The event of a control (a click, a new value): listeners added by code, and calls bound in
/// scene data (`calls`). A copy of a control keeps the calls but not the code's listeners, which
/// belong to whoever added them.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : calls(other.calls) {}
  UiEvent& operator=(const UiEvent& other) {
    calls = other.calls;
    listeners_.clear();
    return *this;
  }

  /// Adds a listener; the id removes it again.
  Id AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  /// Removes the listeners added by code (the calls bound in data stay).
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  /// Calls the data-bound calls, then every listener, in the order they were added. Listeners
  /// added or removed during the call take effect from the next one.
  void Invoke(Args... args) {
    if (!calls.empty()) {
      const std::string value = ValueText(args...);
      for (const PersistentCall& call : std::vector<PersistentCall>(calls)) {
        UiActions::Invoke(call, value);
      }
    }
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot)
      entry.second(args...);
  }

  /// Bound in scene data.
  std::vector<PersistentCall> calls;

 private:
  static std::string ValueText() { return {}; }
  static std::string ValueText(bool b) { return b ? "true" : "false"; }
  static std::string ValueText(const std::string& s) { return s; }
  template <class T>
  static std::string ValueText(const T&) {
    return {};
  }

  std::vector<std::pair<Id, Listener>> listeners_;
  Id nextId_ = 1;
};

}  // namespace engine
