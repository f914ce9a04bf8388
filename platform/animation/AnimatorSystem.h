#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Animator;
class AnimatorController;

/// Evaluates every enabled Animator once per frame in the animation phase (after the tweens,
/// before LateUpdate), in the order they were enabled, and keeps the controller assets.
class AnimatorSystem : public EngineSystem {
 public:
  /// The current world's animator system, created on first use.
  static AnimatorSystem& Get();
  AnimatorSystem();
  ~AnimatorSystem() override;

  void Animate() override;

  /// Off while nobody looks at the world (headless runs): animators marked drawnOnly keep their
  /// states going but write no pose.
  void set_drawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }

  void Register(Animator* animator);
  void Unregister(Animator* animator);

  /// The controller asset assets/animators/<name>.json, read on first request and kept for the
  /// world's life. A missing or bad file is a ContentError.
  const AnimatorController& Controller(const std::string& name);

 private:
  std::vector<Animator*> animators_;
  bool drawing_ = true;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
};

}  // namespace engine
