#pragma once

#include "platform/core/Component.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {
class NavMeshObstacle;
class Rigidbody;
}  // namespace engine

/// A door panel. It holds in place (its body kinematic) until a contestant runs into it; a
/// breakable panel then comes loose and falls or is pushed aside, a solid (blocked) one stays
/// put. A solid panel also cuts its navigation obstacle into the walkable surface, so bots
/// route round it; a breakable one leaves the way open.
class Stable : public engine::Component {
  HR_COMPONENT(Stable)

  /// Solid: never comes loose.
  bool isBlock = false;

  template <class V>
  void Reflect(V& v) {
    v("isBlock", isBlock);
  }

  /// The first rigid body among the panel's object and its descendants (looked up on each use).
  engine::Rigidbody* body() const;
  /// The panel's navigation obstacle (on its object or below it).
  engine::NavMeshObstacle* obstacle() const;

  /// Stores isBlock and enables the navigation obstacle exactly when the panel is solid.
  void SetBlock(bool block);

  /// The obstacle follows isBlock as loaded.
  void Awake() override;
  /// The panel holds in place.
  void Start() override;
  /// A contestant knocks a breakable panel loose.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
