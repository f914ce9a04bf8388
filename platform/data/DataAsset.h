#pragma once

#include "platform/core/Object.h"

namespace engine {

/// A data asset: configuration loaded from assets/resources/<Class>.json by the Resources store.
/// Subclasses list their fields with a Reflect template like components do.
class DataAsset : public Object {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace engine
