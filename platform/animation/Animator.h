#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class AnimatorController;
struct AnimatorTransition;
class Transform;

/// Plays an animator controller (assets/animators/<controller>.json) on the child transforms
/// of its object: the controller's clips drive local positions, rotations and scales of named
/// children, its states and transitions follow the parameters that game code sets. The
/// AnimatorSystem evaluates every enabled animator once per frame, after the tweens and before
/// LateUpdate. Every property that some clip of the controller drives is written every frame
/// (a state whose clips leave it alone puts it back to its rest value, the value it had when
/// the animator first bound its children), so other code should not move those properties.
/// The object's own transform is never moved: there is no root motion.
class Animator : public Component {
  HR_COMPONENT(Animator)
  Animator() = default;
  /// A copy has the settings only; it binds to its own children and starts in the default
  /// states.
  Animator(const Animator& other);

  /// Name of the controller asset; empty: the animator does nothing.
  std::string controller;
  /// Accepted for the game's sake; clips never move the animator's own object.
  bool applyRootMotion = false;
  /// Playback speed factor.
  float speed = 1.0f;
  /// Runs on real time (on while the time scale is 0) instead of game time.
  bool unscaledTime = false;
  /// The driven parts are only drawn (no collider, body or script reads their pose): while the
  /// world draws nothing, the states and parameters go on but no pose is written.
  bool drawnOnly = false;

  template <class V>
  void Reflect(V& v) {
    v("controller", controller);
    v("applyRootMotion", applyRootMotion);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
    v("drawnOnly", drawnOnly);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- Parameters. An unknown name or a parameter of another type logs one warning per name.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- States.
  /// Jumps to a state of a layer at a normalized time (0 start, 1 end of its first loop) in
  /// the next animation phase, ending any crossfade.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  /// Blends from the current state to another over seconds, from the next animation phase on.
  void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0.0f);
  /// Name of the state a layer is in (during a crossfade: the one it is leaving).
  std::string_view currentStateName(int layer = 0) const;
  /// The state a crossfade is heading for; empty outside a crossfade.
  std::string_view nextStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  /// Normalized time of the current state: rises by 1 per loop of its clip.
  float normalizedTime(int layer = 0) const;

  /// Switches to another controller asset (by name; empty for none) and starts it afresh; the
  /// rest pose is taken anew from the children's pose at the next evaluation.
  void SetController(const std::string& name);
  const AnimatorController* controllerAsset() const { return asset_; }
  /// Finds the driven children again and records their current local pose as the rest pose
  /// (for models whose parts are put together after the animator woke).
  void Rebind();

  /// Advances the states by dt seconds (before the speed factor) and, with pose, writes the
  /// pose; called by the AnimatorSystem.
  void Evaluate(float dt, bool pose = true);
  /// Frame in which the animator was last enabled (its first evaluation lets no time pass).
  uint64_t enabledFrame() const { return enabledFrame_; }

 private:
  struct Request {
    int state = 0;
    float normalizedTime = 0.0f;
    float duration = 0.0f;
  };
  struct LayerState {
    int state = 0;
    float normalized = 0.0f;
    float previous = 0.0f;  // normalized time before this frame's advance
    int next = -1;          // crossfade destination, -1 outside a crossfade
    float nextNormalized = 0.0f;
    float elapsed = 0.0f;  // seconds of crossfade done
    float duration = 0.0f;
    std::optional<Request> request;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Binding {
    Ref<Transform> transform;
    Vec3 restVector{0.0f};
    Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void Reset();
  int Parameter(std::string_view name, int type, const char* call) const;
  void Warn(const std::string& key, const std::string& text) const;
  int StateIndex(std::string_view state, int layer, const char* call) const;

  void UpdateLayer(size_t layer, float dt);
  void Advance(size_t layer, float dt);
  void CheckTransitions(size_t layer);
  bool ExitTimeReached(size_t layer, float exitTime) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void BeginTransition(size_t layer, int to, float normalized, float duration);
  float StateLength(size_t layer, int state) const;
  bool StateLoops(size_t layer, int state) const;
  void BlendWeights(size_t layer, int state, std::vector<float>& weights) const;

  void SampleLayer(size_t layer);
  void AddState(size_t layer, int state, float normalized, float weight);
  void AddClip(int clip, float normalized, float weight);
  void WritePose();

  const AnimatorController* asset_ = nullptr;
  std::vector<LayerState> layers_;
  std::vector<ParameterValue> values_;
  std::vector<Binding> bindings_;
  bool bound_ = false;
  uint64_t enabledFrame_ = 0;
  mutable std::set<std::string> warned_;

  // Pose work areas, one entry per channel of the controller.
  std::vector<Vec3> poseVector_;
  std::vector<Quat> poseRotation_;
  std::vector<Vec3> layerVector_;
  std::vector<Quat> layerRotation_;
  std::vector<float> layerWeight_;
  std::vector<float> blendWeights_;
  mutable std::vector<float> lengthWeights_;
};

}  // namespace engine
