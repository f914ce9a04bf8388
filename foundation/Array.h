#pragma once

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/core/Random.h"

namespace Tavi {

/// Helpers on sequences.
class Array {
 public:
  /// Sets every element to value; returns the same array.
  template <class T>
  static std::vector<T>& clear(std::vector<T>& array, const T& value) {
    for (auto& element : array)
      element = value;
    return array;
  }
  /// Calls action for each element in order; an action taking (element, index) also gets the
  /// index from 0.
  template <class Sequence, class Action>
  static void forEach(Sequence& sequence, Action action) {
    int index = 0;
    for (auto& element : sequence) {
      if constexpr (std::is_invocable_v<Action&, decltype(element), int>) {
        action(element, index);
      } else {
        action(element);
      }
      ++index;
    }
  }
  /// The element at a uniformly drawn index (engine::Random); an empty sequence throws
  /// std::out_of_range.
  template <class Sequence>
  static const auto& GetRandomElement(const Sequence& sequence) {
    if (sequence.empty()) throw std::out_of_range("GetRandomElement of an empty sequence");
    const int index = engine::Random::Range(0, static_cast<int>(sequence.size()));
    return sequence[static_cast<size_t>(index)];
  }
};

}  // namespace Tavi
