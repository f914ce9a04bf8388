#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// Tests.
class Bool {
 public:
  /// True when there is no object.
  template <class T>
  static bool nullPtr(const T* object) {
    return object == nullptr;
  }
  /// True when the referenced object is absent or destroyed.
  template <class T>
  static bool nullPtr(const engine::Ref<T>& object) {
    return !object;
  }
  /// True when there is no array or it is empty.
  template <class T>
  static bool nullPtr(const std::vector<T>* array) {
    return array == nullptr || array->empty();
  }
  /// The test above; callback receives the result before it is returned.
  template <class T>
  static bool nullPtr(const std::vector<T>* array, const std::function<void(bool)>& callback) {
    const bool result = nullPtr(array);
    if (callback) callback(result);
    return result;
  }
  /// True when for each of r, g, b, a the integer parts of a*accuracy and b*accuracy are equal.
  static bool ColorCompare(const engine::Color& a, const engine::Color& b, float accuracy);
  /// True when from and to are closer than radius in the x-y plane (z ignored).
  static bool insideCircle(float radius, const engine::Vec3& from, const engine::Vec3& to);
};

}  // namespace Tavi
