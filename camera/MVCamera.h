#pragma once

#include "camera/ViewDirection.h"
#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

class VCamera;

/// The multi-view camera: at level start it sets four virtual cameras round the player's
/// contestant (behind, ahead, left and right), each keeping the offset it was given; camera
/// zones ask it to turn the main camera to one of them, which the camera controller does with
/// a blit. "back" reproduces the standard view; the other three stand the camera's distance
/// from the contestant's start along world forward, left and right, at the camera's height.
class MVCamera : public Tavi::Singleton<MVCamera> {
  HR_COMPONENT(MVCamera)

  /// The direction last asked for.
  ViewDirection cvd = ViewDirection::Back;
  engine::Ref<VCamera> back;
  engine::Ref<VCamera> forward;
  engine::Ref<VCamera> left;
  engine::Ref<VCamera> right;

  template <class V>
  void Reflect(V& v) {
    v("cvd", cvd);
    engine::CheckField(v, "cvd", static_cast<int>(cvd) >= 0 && static_cast<int>(cvd) <= 3,
                       "expected 0 (Back), 1 (Forward), 2 (Left) or 3 (Right)");
  }

  /// Turns the main camera to the virtual camera of direction, unless that is the direction
  /// last asked for; a request while the camera is still gliding is dropped.
  void ChangeView(ViewDirection direction);
  /// The virtual camera of a direction (null before the level starts).
  VCamera* View(ViewDirection direction) const;

  /// Makes and places the four virtual cameras.
  void Start() override;
  /// The key of the bindings' "LeftView" action glides to the left view (a keyboard shortcut
  /// that leaves cvd as it is; no key, no shortcut).
  void Update() override;

  static constexpr const char* kLeftViewAction = "LeftView";
};
