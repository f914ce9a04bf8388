#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

/// Fast "is this component a T?" for the component lookups (GetComponent and friends), which
/// run on hot paths every frame. A dynamic_cast that fails walks the class tree comparing type
/// names as strings; here each component class gets a small number the first time it is
/// looked at, and each target type T keeps, per class number, the answer of one real
/// dynamic_cast: no, or yes at this offset. Later lookups are two array reads.
///
/// The game runs its components on one thread; the tables are not locked.
class ComponentTypes {
 public:
  /// c as a T, or null; the same answer as dynamic_cast<T*>(c).
  template <class T>
  static T* Cast(Component* c);
  template <class T>
  static const T* Cast(const Component* c) {
    return Cast<T>(const_cast<Component*>(c));
  }

  /// The number of c's class (its most derived type), worked out once per component.
  static int NumberOf(const Component& c);

 private:
  /// What one target type knows about one component class.
  struct Answer {
    enum : uint8_t { kUnknown, kNo, kYes } state = kUnknown;
    std::ptrdiff_t offset = 0;  // from the Component part to the T part
  };
  static int NumberOfType(const std::type_info& type);
};

}  // namespace engine

#include "platform/core/Component.h"

namespace engine {

inline int ComponentTypes::NumberOf(const Component& c) {
  if (c.typeNumber_ < 0) c.typeNumber_ = NumberOfType(typeid(c));
  return c.typeNumber_;
}

template <class T>
T* ComponentTypes::Cast(Component* c) {
  if (!c) return nullptr;
  static std::vector<Answer> answers;
  const auto n = static_cast<size_t>(NumberOf(*c));
  if (n >= answers.size()) answers.resize(n + 1);
  Answer& a = answers[n];
  if (a.state == Answer::kUnknown) {
    T* t = dynamic_cast<T*>(c);
    a.state = t ? Answer::kYes : Answer::kNo;
    if (t) a.offset = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
  }
  if (a.state == Answer::kNo) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset);
}

}  // namespace engine
