#pragma once

#include "actors/IHexTile.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class BigArmFloor;

/// One panel of the big-arm arena's floor, on the object with its collider; the renderer that
/// draws it is on the object or below it. Panels lie in rings round the machine; when its
/// ring's time comes a panel flashes (warned), then drops into the goo: its collider is
/// removed, its navigation obstacle cuts it out of the navmesh and what is drawn sinks out of
/// sight.
class BigArmPanel : public engine::Component, public IHexTile {
  HR_COMPONENT(BigArmPanel)

  /// 0 is the outermost ring, which goes first.
  int ring = 0;
  /// Shown in turn with the panel's own material while it is warned.
  engine::Ref<engine::Material> warnMaterial;

  template <class V>
  void Reflect(V& v) {
    v("ring", ring);
    v("warnMaterial", warnMaterial);
  }

  bool warned() const { return warned_; }
  bool dropped() const { return dropped_; }
  /// Still underfoot and not about to go.
  bool safe() const { return !warned_ && !dropped_; }

  /// Starts flashing; the floor drops the panel later.
  void Warn();
  /// Into the goo, at once.
  void Drop();

  IHexLayer* walkableLayer() const override;

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<BigArmFloor> floor_;
  engine::Ref<engine::Material> own_;
  bool warned_ = false;
  bool dropped_ = false;
  double warnedAt_ = 0.0;
};
