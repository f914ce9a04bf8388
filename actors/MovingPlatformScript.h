#pragma once

#include "platform/core/Component.h"

namespace engine {
class Transform;
}

/// A platform that carries what stands on it: the transform carrying a touching rigid body
/// becomes the platform's child while they touch, and goes back to the scene root, where it
/// stands, when the contact ends. Static scenery touching the platform stays where it is.
class MovingPlatformScript : public engine::Component {
  HR_COMPONENT(MovingPlatformScript)
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  static engine::Transform* Rider(const engine::Collision& collision);
};
