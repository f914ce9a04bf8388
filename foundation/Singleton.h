#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// Base of a scene-bound single-instance component: instance is the T most recently created in
/// the loaded scenes. Nothing clears it; once its object is destroyed (by a scene load, or its
/// world going away) it reads as absent.
template <class T>
class Singleton : public engine::Component {
 public:
  static inline engine::Ref<T> instance;

  /// Stores the T of this object in instance, whatever it held. Overrides call this first.
  void Awake() override { instance = GetComponent<T>(); }
};

}  // namespace Tavi
