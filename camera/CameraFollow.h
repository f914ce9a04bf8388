#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

/// The main camera's companion: placed under the camera, it detaches itself when the level
/// starts and follows the player's contestant at the offset it had, moving exactly like the
/// camera's standard follow. During a blit the camera carries it along and it takes the new
/// offset afterwards.
class CameraFollow : public engine::Component {
  HR_COMPONENT(CameraFollow)

  /// What it follows: the scene's Player.
  engine::Ref<engine::Transform> target;
  /// Target position minus own position (metres).
  engine::Vec3 offset{0.0f};
  /// Per-frame interpolation factor (1 = jump to the follow position).
  float dampen = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("dampen", dampen);
  }

  bool isFollowing() const { return isFollowing_; }
  /// Switches the per-frame follow on or off.
  void set_isFollowing(bool value) { isFollowing_ = value; }
  /// offset = target position − own position.
  void UpdateOffset();

  /// Removes itself under a camera that keeps free-look offsets; otherwise detaches, shows the
  /// pointer and takes its offset to the Player.
  void Start() override;
  void LateUpdate() override;

 private:
  bool isFollowing_ = true;
};
