#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Tavi {

/// Base of a manager component that lives for the whole run: the first one ever created becomes
/// instance and survives every later scene load; a copy that a later scene brings along destroys
/// its own object (at the end of that frame).
template <class T>
class ManagerSingleton : public engine::Component {
 public:
  static inline engine::Ref<T> instance;

  /// Takes the slot and survives scene loads, or destroys this copy's object. Overrides call this
  /// first and then only do idempotent work: it also runs on a copy about to go.
  void Awake() override {
    if (!instance) {
      instance = GetComponent<T>();
      engine::DontDestroyOnLoad(gameObject());
    } else {
      engine::Destroy(gameObject());
    }
  }
};

}  // namespace Tavi
