#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

/// What a SpawnPool keeps copies of: a template object (a prefab or an object of the scene)
/// and how many copies it makes in advance.
struct TemplatePool {
  Ref<GameObject> source;
  /// Copies made when the description is added, kept hidden until spawned.
  int preloadAmount = 0;

  template <class V>
  void Reflect(V& v) {
    v("source", source);
    v("preloadAmount", preloadAmount);
  }
};

}  // namespace engine
