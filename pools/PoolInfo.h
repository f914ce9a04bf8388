#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// One catalogue entry: a template copied poolAmount times at start-up, under a PoolList key.
struct PoolInfo {
  std::string key;
  int poolAmount = 10;
  engine::Ref<engine::GameObject> source;

  template <class V>
  void Reflect(V& v) {
    v("key", key);
    v("poolAmount", poolAmount);
    v("source", source);
  }

  /// The key as a title, words apart ("DameNumber" reads "Dame Number"); empty without a key.
  std::string Title() const;
  /// Fills an empty key from the template's name; true in every case.
  bool AutoSetName(const engine::GameObject* unused = nullptr);
};

}  // namespace Tavi
