#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Reflect.h"

namespace engine {

/// Component types by class name, as scenes and prefabs name them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Add(std::string name, Factory factory);
  /// A new component of the named type, or null if no such type is registered.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine

/// Defines the calls declared by HR_COMPONENT and registers Type under Name.
#define HR_REGISTER_COMPONENT(Type, Name)                                                   \
  const char* Type::TypeName() const { return Name; }                                       \
  std::unique_ptr<::engine::Component> Type::Clone() const {                                \
    return std::make_unique<Type>(*this);                                                   \
  }                                                                                         \
  void Type::VisitFields(::engine::FieldVisitor& visitor) {                                 \
    ::engine::FieldAdapter adapter(visitor);                                                \
    Reflect(adapter);                                                                       \
  }                                                                                         \
  static const bool HR_REGISTER_CONCAT(kRegistered, __COUNTER__) =                          \
      ::engine::ComponentRegistry::Add(Name, [] { return std::make_unique<Type>(); });

#define HR_REGISTER_CONCAT_INNER(a, b) a##b
#define HR_REGISTER_CONCAT(a, b) HR_REGISTER_CONCAT_INNER(a, b)
