/*
 * Passes a component's requests on to its object and, through it, to the world that runs routines
 * and enable changes. Without an object, lookups give null or false and stopping does nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

// Besides the base part only the switch is copied: owner, lifecycle flags and list places start at
// their defaults, so the copy can be attached afresh.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before the object is live only the flag changes.
  if (gameObject_ && gameObject_->isLive()) gameObject_->world()->ComponentEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine) return {};
  if (!gameObject_ || !gameObject_->isLive() || !gameObject_->activeInHierarchy() ||
      false) {
    Log::Errorf("routine not started: the object '{}' is inactive",
                gameObject_ ? gameObject_->name() : std::string("?"));
    return {};
  }
  return gameObject_->world()->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (gameObject_) gameObject_->world()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (gameObject_) gameObject_->world()->routines().StopAll(this);
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace engine
