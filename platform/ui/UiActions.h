#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Component;

/// One call bound in scene data to a control's event ("onClick" of a button, "onValueChanged"
/// of a toggle...): {"target": "/Canvas/Home", "action": "UIHome.Load", "argument": "FindMatch"}.
/// The argument is passed as written; an empty argument passes the event's own value as text
/// ("true" / "false" for a toggle, the text for an input field).
struct PersistentCall {
  Ref<GameObject> target;
  std::string action;
  std::string argument;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("action", action);
    v("argument", argument);
  }
};

/// Actions that scene data can bind to control events, by name ("Class.Method"). Game code
/// registers them once, for example from a static initialiser next to the component:
///   UiActions::AddComponentAction<UIHome>("UIHome.Load",
///       [](UIHome& home, const std::string& scene) { home.Load(scene); });
class UiActions {
 public:
  using Action = std::function<void(GameObject* target, const std::string& argument)>;
  static bool Add(const std::string& name, Action action);
  /// An action on the component T of the call's target object (an error is logged when the
  /// target has none).
  template <class T>
  static bool AddComponentAction(const std::string& name,
                                 std::function<void(T&, const std::string&)> call);
  static bool Has(const std::string& name);
  /// Runs the call; an unknown action or a missing target is logged as an error.
  static void Invoke(const PersistentCall& call, const std::string& eventValue);

 private:
  static void MissingComponent(const std::string& name, GameObject* target);
};

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <class T>
bool UiActions::AddComponentAction(const std::string& name,
                                   std::function<void(T&, const std::string&)> call) {
  return Add(name, [name, call](GameObject* target, const std::string& argument) {
    T* component = target ? target->GetComponent<T>() : nullptr;
    if (!component) return MissingComponent(name, target);
    call(*component, argument);
  });
}

}  // namespace engine
