#pragma once

namespace engine {

/// A subsystem of the engine (physics, navigation, tweens, animation, rendering, input...) that
/// the World drives at fixed points of each frame. Override only the phases you take part in.
/// Systems of a phase run in ascending priority.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int priority() const { return 0; }

  /// Start of the frame, before the fixed steps: input is read here.
  virtual void BeginFrame() {}
  /// One fixed step of dt scaled seconds, after every FixedUpdate of that step.
  virtual void FixedStep(float /*dt*/) {}
  /// After Update and the frame's routines: tweens advance here.
  virtual void AfterRoutines() {}
  /// After the tweens: animators are evaluated here.
  virtual void Animate() {}
  /// After LateUpdate.
  virtual void Render() {}
  /// A new scene has been built and brought to life (navmesh bake).
  virtual void SceneLoaded() {}
  /// The world is about to destroy the objects of the old scene.
  virtual void SceneUnloading() {}
};

}  // namespace engine
