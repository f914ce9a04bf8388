#pragma once

#include "foundation/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/JsonFieldReader.h"

class FirstPersonController;
class VCamera;

/// The main camera of a level: follows the player's contestant from behind and above at the
/// offset it was placed at, looking at a point just above it. The "Rotate" joystick orbits it
/// round the contestant (free look, driven by the FirstPersonController on the same object);
/// on release it glides back behind the contestant in half a second. Zones blend it between two
/// framing presets, and it can glide to the pose of a virtual camera (a blit) and follow from
/// that new direction.
class CameraController : public Tavi::Singleton<CameraController> {
  HR_COMPONENT(CameraController)

  /// Framing presets, blended over one second by the view-type setter.
  enum class ViewType { TopDown = 0, Forward = 1 };
  enum class State { None = 0, Follow = 1, FreeLook = 2 };

  /// Follow at the standard offset and glide back to it after free look; when false the camera
  /// keeps whatever offset free look left it at.
  bool straighView = true;
  /// What the camera follows: the scene's Player.
  engine::Ref<engine::Transform> target;
  /// The pivot "FakeTarget", kept at the target's position; the camera hangs under it during
  /// free look.
  engine::Ref<engine::Transform> fakeTarget;
  /// Target position minus camera position (metres), refreshed by UpdateOffset.
  engine::Vec3 offset{0.0f};
  /// The camera looks at target position + lookOffset (metres).
  engine::Vec3 lookOffset{0.0f, 1.0f, 0.0f};
  /// Per-frame interpolation factor of the follow (1 = jump to the follow position).
  float dampen = 1.0f;
  /// The standard follow offset: target minus camera at creation, changed by view-type blends
  /// and blits (metres).
  engine::Vec3 startOffset{0.0f};
  /// The camera's rotation at creation.
  engine::Quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  /// The free-look driver on the same object.
  engine::Ref<FirstPersonController> fps;
  /// A blit is running.
  bool isBlitting = false;
  /// A view-type blend is running.
  bool isSwapView = false;
  /// A glide back or a blit is running.
  bool isTransiting = false;

  template <class V>
  void Reflect(V& v) {
    v("viewType", _viewType);
    v("straighView", straighView);
    v("lookOffset", lookOffset);
    v("dampen", dampen);
    engine::CheckField(v, "viewType",
                       _viewType == ViewType::TopDown || _viewType == ViewType::Forward,
                       "expected 0 (TopDown) or 1 (Forward)");
  }

  ViewType viewType() const { return _viewType; }
  /// Stores a different view type and, unless a blend is running, blends the offsets to it
  /// over one second; a change during a blend is stored but not blended.
  void set_viewType(ViewType value);
  State state() const { return _state; }
  /// Switches between following and free look (see the class comment); may start the glide back.
  void set_state(State value);

  /// offset = target position − camera position; the camera looks at target + lookOffset.
  void UpdateOffset();
  /// Glides the camera over 0.5 s to the virtual camera's pose and follows from there on;
  /// ignored while a blit is running.
  void BlitView(VCamera* camera);

  /// Registers the instance, makes the pivot, takes the scene's Player as target and the
  /// camera's placement as the standard offset, and starts following.
  void Awake() override;
  /// Keeps the pivot at the target's position.
  void FixedUpdate() override;
  /// The follow, after every per-frame update.
  void LateUpdate() override;

 private:
  engine::Routine GlideBack(engine::Vec3 from);
  engine::Routine SwapView();
  engine::Routine Blit(engine::Ref<VCamera> camera);
  engine::Vec3 TargetPosition() const;
  void LookAtTarget();

  ViewType _viewType = ViewType::TopDown;
  State _state = State::None;
  engine::RoutineHandle glide_;
};
