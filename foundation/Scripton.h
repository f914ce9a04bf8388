#pragma once

#include <string>

#include "foundation/String.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/data/Reflect.h"

namespace Tavi {

/// Base of a component created by code on first use: a new object named "----------" + the type
/// name + "----------", kept through scene loads for the rest of the run.
template <class T>
class Scripton : public engine::Component {
 public:
  static constexpr const char* pattern = "----------";

  /// The one instance, created (synchronously) by the first read of the current world.
  static T* instance() {
    if (!_instance) {
      const std::string name = std::string(pattern) + engine::ReadableTypeName(typeid(T)) + pattern;
      engine::GameObject* object = engine::World::Current().CreateGameObject(name);
      engine::DontDestroyOnLoad(object);
      _instance = object->AddComponent<T>();
    }
    return _instance.get();
  }

  /// Creates the instance if there is none and logs its object name + " Initialized." in blue.
  static void Init() {
    if (_instance) return;
    T* created = instance();
    engine::Log::Info(String::color(created->gameObject()->name() + " Initialized.",
                                    engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
  }

 protected:
  static inline engine::Ref<T> _instance;
};

}  // namespace Tavi
