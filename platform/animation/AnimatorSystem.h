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

  void Animate() override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);

  /// The controller asset assets/animators/<name>.json, read on first request and kept for the
  /// world's life. A missing or bad file is a ContentError.
  const AnimatorController& Controller(const std::string& name);

 private:
  std::vector<Animator*> animators_;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
};

}  // namespace engine
