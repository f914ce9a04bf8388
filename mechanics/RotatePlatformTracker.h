#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseActor;
class RotatePlatform;

/// Keeps the player's contestant on the turntable it stepped onto: while a collider of that
/// turntable lies within 0.5 m of the tracker's object, the contestant is the turntable's child
/// and turns with it; on the first frame it does not, the contestant goes back to the scene root
/// where it stands and the tracker removes itself (the next contact makes a new one).
class RotatePlatformTracker : public engine::Component {
  HR_COMPONENT(RotatePlatformTracker)

  /// The turntable the player was last carried by.
  engine::Ref<RotatePlatform> tracker;
  /// The player's contestant.
  engine::Ref<BaseActor> ba;

  template <class V>
  void Reflect(V& v) {
    v("tracker", tracker);
    v("ba", ba);
  }

  void Track(RotatePlatform* platform, BaseActor* actor);
  void Update() override;

 private:
  bool NearPlatform() const;
};
