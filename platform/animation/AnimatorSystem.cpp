/*
 * Advances the registered animators once per Animate call and hands out parsed controllers by
 * name. Animators sit in a list without duplicates, while controllers are read from disk on first
 * request and then kept for later ones.
 */
#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFile.h"

namespace engine {

AnimatorSystem::AnimatorSystem() = default;
AnimatorSystem::~AnimatorSystem() = default;

AnimatorSystem& AnimatorSystem::Get() {
  return World::Current().GetSystem<AnimatorSystem>();
}

void AnimatorSystem::Animate() {
  const uint64_t frame = Time::frameCount();
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  for (Animator* a : animators_) {
    // An animator enabled in this very frame gets a step of 0, so it is evaluated at its starting
    // pose before time moves on.
    const float dt = a->enabledFrame() == frame ? 0.0f : (a->unscaledTime ? real : scaled);
    // The flag is false only for a drawnOnly animator while drawing_ is off.
    a->Evaluate(dt, drawing_ || !a->drawnOnly);
  }
}

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) {
    animators_.push_back(animator);
  }
}

void AnimatorSystem::Unregister(Animator* animator) {
  std::erase(animators_, animator);
}

const AnimatorController& AnimatorSystem::Controller(const std::string& name) {
  auto it = controllers_.find(name);
  if (it != controllers_.end()) return *it->second;
  const World& world = World::Current();
  const auto full = world.assetsDir() / "animators" / (name + ".json");
  const std::string file = AssetName(world.assetsDir(), full);
  if (!IsAssetNameInFolder(name)) {
    throw ContentError(file, "", "expected the name of an animator inside animators/");
  }
  auto controller = AnimatorController::Parse(ReadJsonFile(full, file), name, file);
  const AnimatorController& ref = *controller;
  // Stored only after parsing succeeded, so a failed load is tried afresh next time.
  controllers_[name] = std::move(controller);
  return ref;
}

}  // namespace engine
