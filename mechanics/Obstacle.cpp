/*
 * Resolves a list of component type names into references in Awake, so that StopWorking can later
 * disable them all without another search. Components added to the object after Awake are not
 * picked up.
 */
#include "mechanics/Obstacle.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(Obstacle, "Obstacle")

namespace {

/// Calls visit for every component of object and its descendants, inactive ones included.
void ForEachComponent(engine::GameObject* object,
                      const std::function<void(engine::Component*)>& visit) {
  for (const auto& c : object->components())
    visit(c.get());
  for (int i = 0; i < object->childCount(); ++i)
    ForEachComponent(object->child(i), visit);
}

}  // namespace

void Obstacle::Awake() {
  actingComponents.clear();
  for (const std::string& type : actingComponentTypes) {
    size_t found = 0;
    ForEachComponent(gameObject(), [&](engine::Component* c) {
      // The whole name must match; one type name may collect several components.
      if (type != c->TypeName()) return;
      actingComponents.emplace_back(c);
      ++found;
    });
    if (found == 0) {
      engine::Log::Errorf("Obstacle '{}' has no {} to stop", gameObject()->name(), type);
    }
  }
}

void Obstacle::StopWorking() {
  for (const auto& c : actingComponents) {
    // A reference may have lost its component since Awake, so each is tested first.
    if (c) c->set_enabled(false);
  }
}
