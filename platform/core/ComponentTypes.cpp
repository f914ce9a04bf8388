/*
 * Numbers component classes from 0 in order of first request; try_emplace keeps a known class's
 * number.
 */
#include "platform/core/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

int ComponentTypes::NumberOfType(const std::type_info& type) {
  static std::unordered_map<std::type_index, int> numbers;
  const int next = static_cast<int>(numbers.size());
  return numbers.try_emplace(std::type_index(type), next).first->second;
}

}  // namespace engine
