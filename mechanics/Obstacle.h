#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// Marks a spawned obstacle and names the components that make it act, so that level
/// animations and events can switch it off (StopWorking).
class Obstacle : public engine::Component {
  HR_COMPONENT(Obstacle)

  /// The components that make the obstacle act, found when it wakes from
  /// actingComponentTypes.
  std::vector<engine::Ref<engine::Component>> actingComponents;
  /// Class names of the acting components, looked for on the obstacle's object and below it
  /// (every component of each named class).
  std::vector<std::string> actingComponentTypes;

  template <class V>
  void Reflect(V& v) {
    v("actingComponents", actingComponentTypes);
  }

  /// Disables every acting component.
  void StopWorking();

  /// Finds the acting components; an unknown class name is reported.
  void Awake() override;
};
